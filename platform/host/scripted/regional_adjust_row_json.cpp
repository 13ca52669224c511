/*
 * Reads scenario JSON into adjustment rows, lists of rows and maps of lists by person key. The
 * three readers build on each other and lengthen the path on the way down, so an exception about a
 * wrong type names the exact place. Wages become fixed-point amounts in RegionalAmountOf.
 */
#include "host/scripted/regional_adjust_row_json.h"

#include <cmath>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// A missing wage object leaves the figures at their defaults, but one of another type raises an
// exception.
void ReadFigures(const nlohmann::json& row, const char* member, const std::string& path, RegionalWageFigures& wage) {
  auto found = row.find(member);
  if (found == row.end()) return;
  RequireObject(*found, path + "." + member);
  wage.part = rtl::JsonMemberText(*found, "part");
  wage.declared = rtl::JsonMemberText(*found, "declared");
  // An absent wage is read as null, which is not a number and so becomes no amount.
  wage.oldWage = RegionalAmountOf(found->value("oldWage", nlohmann::json()));
  wage.newWage = RegionalAmountOf(found->value("newWage", nlohmann::json()));
  wage.feeDeclared = static_cast<int32_t>(RowNumber(*found, "feeDeclared"));
  wage.adjustable = RowFlag(*found, "adjustable");
}

}  // namespace

// A number such as 5000.5 becomes 50005000. A wage written as text, such as "5000", is no amount
// because only JSON numbers are read.
int64_t RegionalAmountOf(const nlohmann::json& value) {
  if (!value.is_number()) return kRegionalNoAmount;
  const double scaled = std::round(value.get<double>() * 10000);
  // The upper limit lies just below the largest int64_t, about 9.22e18, so the cast that follows
  // is defined; infinite values and NaN are turned away first.
  if (!std::isfinite(scaled) || scaled < 0 || scaled > 9.2e18) return kRegionalNoAmount;
  return static_cast<int64_t>(scaled);
}

RegionalAdjustRow RegionalAdjustRowOf(const nlohmann::json& value, const std::string& path) {
  RequireObject(value, path);
  RegionalAdjustRow row;
  row.personKey = rtl::JsonMemberText(value, "personKey");
  row.monthFrom = rtl::JsonMemberText(value, "monthFrom");
  row.monthTo = rtl::JsonMemberText(value, "monthTo");
  row.name = rtl::JsonMemberText(value, "name");
  row.idNumber = rtl::JsonMemberText(value, "idNumber");
  row.idTypeCode = rtl::JsonMemberText(value, "idTypeCode");
  row.retiree = RowFlag(value, "retiree");
  row.disabilityAllowance = RowFlag(value, "disabilityAllowance");
  ReadFigures(value, "total", path, row.Wage(RegionalWagePart::Total));
  ReadFigures(value, "social", path, row.Wage(RegionalWagePart::Social));
  ReadFigures(value, "medical", path, row.Wage(RegionalWagePart::Medical));
  return row;
}

RegionalAdjustRows RegionalAdjustRowsOf(const nlohmann::json& value, const std::string& path) {
  RequireArrayOfObjects(value, path);
  RegionalAdjustRows rows;
  // The index goes into the path, so a fault in the third row of "rows" is reported under
  // "rows[2]".
  for (size_t i = 0; i < value.size(); ++i) rows.push_back(RegionalAdjustRowOf(value[i], path + "[" + std::to_string(i) + "]"));
  return rows;
}

RegionalPickMap RegionalPickMapOf(const nlohmann::json& value, const std::string& path) {
  RequireObject(value, path);
  RegionalPickMap map;
  for (const auto& [key, rows] : value.items()) map[key] = RegionalAdjustRowsOf(rows, path + "." + key);
  return map;
}

}  // namespace host
