/*
 * Decides, from the JSON rows alone, which rows of a working list count as changed, which of them
 * clash and which actions they offer. These decisions start from ChangeKindOf, which reads "czlx"
 * through CodeOf. The two conflict searches share Overlaps but differ in when an element is taken
 * for the row itself and in how they number the hit. TakeChangedRows is the one function here that
 * writes to the list it is given.
 */
#include "velquor/wage/dwgzze/dwgzze_rows.h"

#include <cmath>
#include <exception>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/number_text.h"

namespace velquor::dwgzze {

namespace {

// Same agency and unit number, and the spans share a month.
bool Overlaps(const nlohmann::json& element, const nlohmann::json& row) {
  if (rtl::JsonMemberText(element, "sbjbjgDm") != rtl::JsonMemberText(row, "sbjbjgDm") || rtl::JsonMemberText(element, "dwbh") != rtl::JsonMemberText(row, "dwbh")) return false;
  // Both comparisons are strict, so a shared end month counts: "2024-01" to "2024-06" meets a span
  // starting in "2024-06" but not one starting in "2024-07".
  return !(rtl::JsonMemberText(row, "yxqq") > rtl::JsonMemberText(element, "yxqz")) && !(rtl::JsonMemberText(row, "yxqz") < rtl::JsonMemberText(element, "yxqq"));
}

}  // namespace

nlohmann::json DeepCopy(const nlohmann::json& value) { return rtl::ParseJson(value.dump()); }

int CodeOf(const nlohmann::json& row, const char* key) {
  if (!row.is_object()) return 0;
  auto found = row.find(key);
  if (found == row.end()) return 0;
  int code = 0;
  // A floating-point number such as 2.0 fails this test and the next one, and gives 0.
  if (found->is_number_integer()) return found->get<int>();
  if (found->is_string() && rtl::TryStrToInt(found->get<std::string>(), code)) return code;
  return 0;
}

int ChangeKindOf(const nlohmann::json& row) {
  const int kind = CodeOf(row, "czlx");
  return kind >= kAdded && kind <= kModified ? kind : kStored;
}

bool IsChangedRow(const nlohmann::json& row) { return ChangeKindOf(row) != kStored; }

bool HaveEditing(const nlohmann::json& list) {
  if (!list.is_array()) return false;
  for (const auto& row : list) {
    if (IsChangedRow(row)) return true;
  }
  return false;
}

int FirstConflict(const nlohmann::json& list, const nlohmann::json& edited) {
  if (!list.is_array()) return -1;
  const std::string id = rtl::JsonMemberText(edited, "dwgzzeId");
  // For an edited row with neither an id nor a change kind the id test is switched off. Otherwise
  // its empty id would equal the empty id of rows added earlier, and a clash with them would be
  // missed.
  const bool mayMeetItself = ChangeKindOf(edited) != kStored || !id.empty();
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& element = list[i];
    if (ChangeKindOf(element) == kVoided) continue;
    if (mayMeetItself && rtl::JsonMemberText(element, "dwgzzeId") == id) continue;
    if (Overlaps(element, edited)) return static_cast<int>(i);
  }
  return -1;
}

int RestoreConflictNumber(const nlohmann::json& list, const nlohmann::json& stored) {
  if (!list.is_array()) return 0;
  const std::string id = rtl::JsonMemberText(stored, "dwgzzeId");
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& element = list[i];
    if (ChangeKindOf(element) == kVoided || rtl::JsonMemberText(element, "dwgzzeId") == id) continue;
    // Index 2 gives 3, which is also the number the view shows in its first column.
    if (Overlaps(element, stored)) return static_cast<int>(i) + 1;
  }
  return 0;
}

RowLinks LinksOf(const nlohmann::json& row) {
  switch (ChangeKindOf(row)) {
    case kAdded: return {"删除", ""};
    case kVoided: return {"还原", ""};
    case kModified: return {"修改", "还原"};
    default: return {"修改", "作废"};
  }
}

nlohmann::json TakeChangedRows(nlohmann::json& list) {
  nlohmann::json changed = nlohmann::json::array();
  if (!list.is_array()) return changed;
  for (auto& row : list) {
    if (!IsChangedRow(row)) continue;
    // The number is set before the copy is taken, so both carry it: if the elements at 1 and 4 are
    // changed, they get "0" and "1".
    row["xh"] = std::to_string(changed.size());
    changed.push_back(row);
  }
  return changed;
}

bool TotalWageAmount(const nlohmann::json& value, common::Currency& amount) {
  if (value.is_string()) return common::TCommonUtils::TryStrToAmount(value.get<std::string>(), amount);
  if (!value.is_number()) return false;
  // A number the currency type refuses by throwing ends as false, like a text that is no amount.
  try {
    amount = common::Currency::FromDouble(value.get<double>());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TotalWageAmountText(const nlohmann::json& value) {
  common::Currency amount;
  return TotalWageAmount(value, amount) ? common::GroupedAmountText(amount) : "";
}

}  // namespace velquor::dwgzze
