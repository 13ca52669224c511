/*
 * Turns a scenario's JSON array into typed wage rows in one pass, keeping the array's order. The
 * array is checked as a whole first, then each object is read member by member through shared
 * helpers chosen by kind: texts, integers with a fallback, flags and amounts. No state is kept
 * between calls.
 */
#include "host/scripted/new_insured_row_json.h"

#include "host/scripted/regional_adjust_row_json.h"
#include "host/scripted/scenario_integer.h"
#include "rtl/json_member_text.h"

namespace host {

std::vector<TypedNewInsuredRow> NewInsuredRowsOf(const nlohmann::json& value, const std::string& path) {
  // Must come before the loop: item.value() below throws the JSON library's own type error on
  // anything but an object.
  RequireArrayOfObjects(value, path);
  std::vector<TypedNewInsuredRow> rows;
  for (const auto& item : value) {
    TypedNewInsuredRow typed;
    typed.type = rtl::JsonMemberText(item, "type");
    // Folds every other text into "0", so "3" or an empty text becomes "0" and callers have three
    // values to tell apart.
    if (typed.type != "1" && typed.type != "2") typed.type = "0";
    NewInsuredWageRow& row = typed.row;
    row.personKey = rtl::JsonMemberText(item, "personKey");
    row.category = RowInteger(item, "category", 0);
    row.segment = RowInteger(item, "segment", 1);
    row.insuredTypes = RowInteger(item, "insuredTypes", 3);
    row.year = rtl::JsonMemberText(item, "year");
    row.monthFrom = rtl::JsonMemberText(item, "monthFrom");
    row.monthTo = rtl::JsonMemberText(item, "monthTo");
    row.name = rtl::JsonMemberText(item, "name");
    row.idNumber = rtl::JsonMemberText(item, "idNumber");
    row.idTypeCode = rtl::JsonMemberText(item, "idTypeCode");
    // An absent member becomes a JSON null here, so RegionalAmountOf alone decides what counts as
    // no amount.
    row.wage = RegionalAmountOf(item.value("wage", nlohmann::json()));
    row.socialWage = RegionalAmountOf(item.value("socialWage", nlohmann::json()));
    row.medicalWage = RegionalAmountOf(item.value("medicalWage", nlohmann::json()));
    row.status = RowInteger(item, "status", 0);
    row.wageEditable = RowFlag(item, "wageEditable");
    row.socialEditable = RowFlag(item, "socialEditable");
    row.medicalEditable = RowFlag(item, "medicalEditable");
    row.disabilityAllowance = RowFlag(item, "disabilityAllowance");
    row.submissionMark = RowFlag(item, "submissionMark");
    row.retiree = RowFlag(item, "retiree");
    row.retireeSocialNoWage = RowFlag(item, "retireeSocialNoWage");
    row.retireeMedicalNoWage = RowFlag(item, "retireeMedicalNoWage");
    row.retireeSocialLocked = RowFlag(item, "retireeSocialLocked");
    row.retireeMedicalLocked = RowFlag(item, "retireeMedicalLocked");
    row.retireeSocialEditable = RowFlag(item, "retireeSocialEditable");
    row.retireeMedicalEditable = RowFlag(item, "retireeMedicalEditable");
    rows.push_back(std::move(typed));
  }
  return rows;
}

}  // namespace host
