/*
 * Narrows fetched application records by the query's conditions and formats a record for the grid.
 * SameFetchedRange tells whether held records cover a query's dates, FilterRecords picks the
 * matching ones, and RecordCells gives their texts. Conditions are compared as texts, while the
 * review state is judged by its number, so "01" and "1" both count as passed there. The functions
 * keep no state and leave their inputs unchanged.
 */
#include "velquor/refund/tdfsqjl/tdfsqjl_records.h"

#include "common/common_utils.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/code_texts.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

// A status text read as a number; -1 when it is none.
int RecordStatus(const nlohmann::json& record, const char* key) {
  int value = -1;
  if (!rtl::TryStrToInt(rtl::Trim(RefundPathText(record, key)), value)) return -1;
  return value;
}

// A missing, unreadable or negative status gives an empty text and never reaches the name
// function.
std::string StatusText(std::string (*name)(int32_t), const nlohmann::json& record, const char* key) {
  const int status = RecordStatus(record, key);
  return status < 0 ? std::string() : name(status);
}

// An empty or absent condition matches every record.
bool RecordMatches(const nlohmann::json& record, const nlohmann::json& query, const char* key) {
  const std::string wanted = RefundPathText(query, key);
  return wanted.empty() || RefundPathText(record, key) == wanted;
}

}  // namespace

std::string RefundWayName(const std::string& tdsfsDm) {
  if (tdsfsDm == "1") return "退费";
  if (tdsfsDm == "2") return "抵缴";
  if (tdsfsDm == "9") return "抵缴转退费";
  return "";
}

// Way, review and refund status are left out of the comparison, so changing only those still
// counts as the same range. The object test comes first because value() throws on other JSON
// types.
bool SameFetchedRange(const nlohmann::json& previous, const nlohmann::json& query) {
  return previous.is_object() && previous.value("success", false) == true &&
         RefundPathText(previous, "sqrqq") == RefundPathText(query, "sqrqq") &&
         RefundPathText(previous, "sqrqz") == RefundPathText(query, "sqrqz");
}

nlohmann::json FilterRecords(const nlohmann::json& records, const nlohmann::json& query) {
  nlohmann::json kept = nlohmann::json::array();
  if (!records.is_array()) return kept;
  const bool refundStatus = !RefundPathText(query, "tfzt").empty();
  for (const auto& record : records) {
    if (!RecordMatches(record, query, "tdsfs_dm") || !RecordMatches(record, query, "hyzt") ||
        !RecordMatches(record, query, "tfzt")) {
      continue;
    }
    // A record with refund status "01" but review "00" matches the text condition and is still
    // dropped, because its refund cell would be blank.
    if (refundStatus && RecordStatus(record, "hyzt") != kReviewPassedState) continue;
    kept.push_back(record);
  }
  return kept;
}

std::array<std::string, 12> RecordCells(const nlohmann::json& record) {
  // The reviewed amount and the refund status stay blank until the review has passed, whatever
  // values the record carries.
  const bool passed = RecordStatus(record, "hyzt") == kReviewPassedState;
  return {RefundPathText(record, "tdsfuuid"),
          RefundWayName(RefundPathText(record, "tdsfs_dm")),
          RefundAmountShown(RefundAmountMember(record, "sqtdse")),
          RefundPathText(record, "sqrq"),
          StatusText(&ReviewStatusName, record, "hyzt"),
          passed ? RefundAmountShown(RefundAmountMember(record, "hyje")) : std::string(),
          passed ? StatusText(&RefundStatusName, record, "tfzt") : std::string(),
          RefundPlainText(record, "sbyy"),
          RefundPlainText(record, "tfyhzh"),
          RefundPlainText(record, "tfyhzhmc"),
          RefundPlainText(record, "tfyhyywdmc"),
          RefundPlainText(record, "jbrlxdh")};
}

}  // namespace velquor
