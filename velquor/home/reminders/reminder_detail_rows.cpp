/*
 * Turns the raw JSON records of two reminder kinds into the rows their dialogs show. Both row
 * functions take the records by value, so sorting and moving elements work on their own copy, and
 * both give an empty result when the input is no array. Nothing is kept between calls.
 */
#include "velquor/home/reminders/reminder_detail_rows.h"

#include "common/common_utils.h"
#include "rtl/strings.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

const std::vector<std::string> kMatterKey = {"jklx", "sbjbjg_dm", "dwsbbm", "xzlx_dm", "fkssqq", "fkssqz"};

bool SameMatter(const nlohmann::json& a, const nlohmann::json& b) {
  for (const std::string& field : kMatterKey) {
    if (RecordText(a, field.c_str()) != RecordText(b, field.c_str())) return false;
  }
  return true;
}

}  // namespace

std::vector<NumberedRecord> CategoryChangeRows(nlohmann::json records, const std::string& zgswjg) {
  std::vector<NumberedRecord> rows;
  if (!records.is_array()) return rows;
  common::TCommonUtils::QuickSortJsonArray(records, {"ygdjxh", "xzlx_dm", "cbrytslb_dm", "yxqq", "yxqz"}, true);
  for (size_t index = 0; index < records.size(); ++index) {
    if (rtl::SameText(RecordText(records[index], "swjgdm"), zgswjg)) {
      // The serial is the position before filtering: if the second of three sorted records belongs
      // to another office, the rows carry 1 and 3.
      rows.push_back({static_cast<int>(index) + 1, records[index]});
    }
  }
  return rows;
}

nlohmann::json PendingMatterRows(nlohmann::json records, const std::set<std::string>& registrationKeys) {
  nlohmann::json kept = nlohmann::json::array();
  if (!records.is_array()) return kept;
  nlohmann::json registered = nlohmann::json::array();
  for (auto& record : records) {
    if (registrationKeys.count(RecordText(record, "dwsbbm") + "_" + RecordText(record, "sbjbjg_dm")) > 0) {
      registered.push_back(std::move(record));
    }
  }
  // The loop below compares a record with the last kept row only, so equal matters must stand next
  // to each other first.
  common::TCommonUtils::GroupJsonArray(registered, kMatterKey);
  for (auto& record : registered) {
    if (!kept.empty() && SameMatter(kept.back(), record)) {
      const std::string date = RecordText(record, "lrrq");
      // Compared as text, which orders dates only when they are written like 2023-04-01.
      if (date < RecordText(kept.back(), "lrrq")) kept.back()["lrrq"] = date;
      continue;
    }
    kept.push_back(std::move(record));
  }
  common::TCommonUtils::QuickSortJsonArray(kept, {"lrrq"}, true);
  return kept;
}

std::string PendingMatterKindText(const std::string& jklx) {
  if (jklx == "01") return "已申报未入库";
  if (jklx == "02") return "退费未办结";
  return "";
}

}  // namespace velquor
