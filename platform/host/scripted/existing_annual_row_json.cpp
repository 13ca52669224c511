#include "host/scripted/existing_annual_row_json.h"

#include "host/scripted/regional_adjust_row_json.h"
#include "host/scripted/scenario_member.h"

namespace host {

namespace {

int64_t AnnualAmountOf(const nlohmann::json& row, const char* member) {
  return RegionalAmountOf(row.value(member, nlohmann::json()));
}

int32_t AnnualNumberOf(const nlohmann::json& row, const char* member, int32_t fallback) {
  return row.contains(member) ? static_cast<int32_t>(RowNumber(row, member)) : fallback;
}

}  // namespace

std::vector<TypedExistingAnnualRow> ExistingAnnualRowsOf(const nlohmann::json& value, const std::string& path) {
  RequireArrayOfObjects(value, path);
  std::vector<TypedExistingAnnualRow> rows;
  for (const auto& item : value) {
    TypedExistingAnnualRow typed;
    typed.type = RowText(item, "type");
    ExistingAnnualWageRow& row = typed.row;
    row.personKey = RowText(item, "personKey");
    row.name = RowText(item, "name");
    row.idNumber = RowText(item, "idNumber");
    row.idTypeCode = RowText(item, "idTypeCode");
    row.monthFrom = RowText(item, "monthFrom");
    row.monthTo = RowText(item, "monthTo");
    row.lastWage = AnnualAmountOf(item, "lastWage");
    row.wage = AnnualAmountOf(item, "wage");
    row.lastSocialWage = AnnualAmountOf(item, "lastSocialWage");
    row.socialWage = AnnualAmountOf(item, "socialWage");
    row.lastMedicalWage = AnnualAmountOf(item, "lastMedicalWage");
    row.medicalWage = AnnualAmountOf(item, "medicalWage");
    row.personType = AnnualNumberOf(item, "personType", typed.type == "3" ? 3 : 0);
    row.disabilityMark = AnnualNumberOf(item, "disabilityMark", 0);
    row.insuredTypes = AnnualNumberOf(item, "insuredTypes", 3);
    row.socialDeclared = AnnualNumberOf(item, "socialDeclared", 0);
    row.medicalDeclared = AnnualNumberOf(item, "medicalDeclared", 0);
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
