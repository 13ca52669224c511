/*
 * Turns a scenario's JSON array into typed annual wage rows, in the order of the array. The shape
 * of the whole array is checked first, then each object is read member by member, with a default
 * wherever a member may be left out. The type code is read before the rest because one default
 * depends on it.
 */
#include "host/scripted/existing_annual_row_json.h"

#include "host/scripted/regional_adjust_row_json.h"
#include "host/scripted/scenario_integer.h"
#include "rtl/json_member_text.h"

namespace host {

std::vector<TypedExistingAnnualRow> ExistingAnnualRowsOf(const nlohmann::json& value, const std::string& path) {
  // Must come before the loop: item.value() below throws nlohmann's own type error on anything but
  // an object, without the scenario path.
  RequireArrayOfObjects(value, path);
  std::vector<TypedExistingAnnualRow> rows;
  for (const auto& item : value) {
    TypedExistingAnnualRow typed;
    typed.type = rtl::JsonMemberText(item, "type");
    ExistingAnnualWageRow& row = typed.row;
    row.personKey = rtl::JsonMemberText(item, "personKey");
    row.name = rtl::JsonMemberText(item, "name");
    row.idNumber = rtl::JsonMemberText(item, "idNumber");
    row.idTypeCode = rtl::JsonMemberText(item, "idTypeCode");
    row.monthFrom = rtl::JsonMemberText(item, "monthFrom");
    row.monthTo = rtl::JsonMemberText(item, "monthTo");
    // A missing amount is passed on as JSON null, so that RegionalAmountOf alone decides what
    // counts as no amount.
    row.lastWage = RegionalAmountOf(item.value("lastWage", nlohmann::json()));
    row.wage = RegionalAmountOf(item.value("wage", nlohmann::json()));
    row.lastSocialWage = RegionalAmountOf(item.value("lastSocialWage", nlohmann::json()));
    row.socialWage = RegionalAmountOf(item.value("socialWage", nlohmann::json()));
    row.lastMedicalWage = RegionalAmountOf(item.value("lastMedicalWage", nlohmann::json()));
    row.medicalWage = RegionalAmountOf(item.value("medicalWage", nlohmann::json()));
    // The default follows the type: a row of type "3" without "personType" gets 3, one of type "1"
    // gets 0.
    row.personType = RowInteger(item, "personType", typed.type == "3" ? 3 : 0);
    row.disabilityMark = RowInteger(item, "disabilityMark", 0);
    // Unlike the other numbers, a missing member means 3 here, not 0.
    row.insuredTypes = RowInteger(item, "insuredTypes", 3);
    row.socialDeclared = RowInteger(item, "socialDeclared", 0);
    row.medicalDeclared = RowInteger(item, "medicalDeclared", 0);
    row.wageEditable = RowFlag(item, "wageEditable");
    row.socialEditable = RowFlag(item, "socialEditable");
    row.medicalEditable = RowFlag(item, "medicalEditable");
    row.retireePart = RowFlag(item, "retireePart");
    row.retireeSocialLock = RowFlag(item, "retireeSocialLock");
    row.retireeMedicalLock = RowFlag(item, "retireeMedicalLock");
    row.retireeSocialPerson = RowFlag(item, "retireeSocialPerson");
    row.retireeMedicalPerson = RowFlag(item, "retireeMedicalPerson");
    row.retireeSocialEditable = RowFlag(item, "retireeSocialEditable");
    row.retireeMedicalEditable = RowFlag(item, "retireeMedicalEditable");
    rows.push_back(std::move(typed));
  }
  return rows;
}

}  // namespace host
