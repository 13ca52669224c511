/*
 * Groups levy-period records by agency and tests a day of the month against them. AddZqkzRecords
 * fills the table; CheckZqkzTable then searches it agency by agency in the order given, with "all"
 * last. The first matching record ends the search, even when its period is malformed or excludes
 * today; kNoRecord only moves the search on and becomes 0 at the end.
 */
#include "carravel/system/zqkz_control.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "carravel/system/code_list.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr int32_t kNoRecord = 2;
constexpr int32_t kMalformed = -1;

int32_t PeriodTest(const std::string& zq, int today, std::string& start, std::string& end, std::string& error) {
  std::string bare;
  for (char c : zq) {
    if (c != '[' && c != ']') bare += c;
  }
  const std::vector<std::string> parts = SplitCodes(bare);
  if (parts.size() != 2) {
    error = kZqkzConfigError;
    return kMalformed;
  }
  start = parts[0];
  end = parts[1];
  // A part that is no integer counts as -1.
  const int first = rtl::StrToIntDef(start, -1);
  const int last = rtl::StrToIntDef(end, -1);
  // Because first may not exceed last, a period cannot run over the end of a month: parts 25 and 5
  // are malformed. start and end already hold the parts when this fails.
  if (first < 1 || last < 1 || last < first) {
    error = kZqkzConfigError;
    return kMalformed;
  }
  // Both ends belong to the period: with 1 and 15, day 15 gives 0 and day 16 gives 1.
  return first <= today && today <= last ? 0 : 1;
}

int32_t ExamineAgency(common::TZqkzHashTable& table, const std::string& agency, const std::string& code, int today,
                      std::string& start, std::string& end, std::string& error) {
  const common::TZqkzObj* records = table.GetObject(agency);
  if (records == nullptr) return kNoRecord;
  for (const common::TZqkzxx& record : records->Records()) {
    // Record order matters, since later records of the same agency are not consulted once one
    // matches.
    if (record.sjly_dm.find(code) != std::string::npos) return PeriodTest(record.zq, today, start, end, error);
  }
  return kNoRecord;
}

}  // namespace

void AddZqkzRecords(common::TZqkzHashTable& table, const nlohmann::json& records) {
  if (!records.is_array()) throw rtl::EConvertError("征期控制配置数据不是数组");
  for (const nlohmann::json& element : records) {
    common::TZqkzxx record{rtl::JsonMemberText(element, "menu_dm"), rtl::JsonMemberText(element, "dwxz_dm"),
                           rtl::JsonMemberText(element, "sjly_dm"), rtl::JsonMemberText(element, "sbjbjg_dm"),
                           rtl::JsonMemberText(element, "zq"),      rtl::JsonMemberText(element, "yxbz")};
    // Files the record under the key that CheckZqkzTable falls back to when no listed agency has a
    // match.
    if (rtl::SameText(record.sbjbjg_dm, "null")) record.sbjbjg_dm = "all";
    common::TZqkzObj* holder = table.GetObject(record.sbjbjg_dm);
    if (holder == nullptr) {
      auto created = std::make_unique<common::TZqkzObj>();
      // The plain pointer is taken before ownership moves into the table, so the record can still
      // be added through it.
      holder = created.get();
      table.Add(record.sbjbjg_dm, std::move(created));
    }
    holder->Add(std::move(record));
  }
}

int32_t CheckZqkzTable(common::TZqkzHashTable* table, const nlohmann::json& agencies, const std::string& code,
                       int today, std::string& start, std::string& end, std::string& error) {
  if (table == nullptr || table->GetCount() == 0) return 0;
  if (agencies.is_array()) {
    for (const nlohmann::json& agency : agencies) {
      if (!agency.is_string()) continue;
      const int32_t result = ExamineAgency(*table, agency.get<std::string>(), code, today, start, end, error);
      if (result != kNoRecord) return result;
    }
  }
  const int32_t result = ExamineAgency(*table, "all", code, today, start, end, error);
  return result == kNoRecord ? 0 : result;
}

}  // namespace carravel
