/*
 * Adds to the shared by-type wage service what the two annual services need beyond it: wage limit
 * checks for the annual one, organ codes and the prepared year for the adjustment. Everything else
 * comes from ScriptedTypeWages, set up by the constructor arguments. Store and journal are shared
 * pointers handed in by the creator.
 */
#include "host/scripted/scripted_annual_type_wages.h"

#include "host/scripted/scripted_annual_wages.h"
#include "host/scripted/type_wage_files.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_type_items.h"
#include "host/scripted/wage_workbook.h"

namespace host {

ScriptedAnnualTypeWages::ScriptedAnnualTypeWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store)
    : ScriptedTypeWages("Injfgz_nd_axzIntf", kAnnualByType, kAnnualDeclareType, false, std::move(journal),
                        std::move(store)) {}

bool ScriptedAnnualTypeWages::ChecksWageLimits() {
  Script().Record("ChecksWageLimits", nlohmann::json::array());
  return Store().ChecksWageLimits();
}

bool ScriptedAnnualTypeWages::RowsWithinWageLimits(Injfgz_rykzItems* persons) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  nlohmann::json ids = nlohmann::json::array();
  for (const WageTypePerson& person : given) ids.push_back(person.person.personId);
  Script().Record("RowsWithinWageLimits", nlohmann::json::array({ids}));
  for (const WageTypePerson& person : given) {
    // The first person outside the limits decides the answer; an empty list passes.
    if (!TypePersonWithinLimits(person)) return false;
  }
  return true;
}

ScriptedAdjustmentTypeWages::ScriptedAdjustmentTypeWages(std::shared_ptr<CallJournal> journal,
                                                         std::shared_ptr<WageStore> store)
    : ScriptedTypeWages("Injfgztz_nd_axzIntf", kAdjustmentByType, kAdjustmentDeclareType, false, std::move(journal),
                        std::move(store)) {}

void ScriptedAdjustmentTypeWages::GetSecondTypeCodes(std::string& codes) {
  Script().Record("GetSecondTypeCodes", nlohmann::json::array());
  codes.clear();
  // The separator goes between codes only, so "a" and "b" give "a;b". codes is cleared first
  // because the loop appends to it.
  for (const std::string& code : Store().OrganCodes()) codes += (codes.empty() ? "" : ";") + code;
}

bool ScriptedAdjustmentTypeWages::PrepareDeclaration(IDeclareContext* context, IProgressView* progress) {
  // The year is read only after the base has succeeded, so a failed preparation or a null context
  // leaves the earlier year in place.
  if (!ScriptedTypeWages::PrepareDeclaration(context, progress)) return false;
  if (context != nullptr) context->GetEffectiveYear(preparedYear_);
  return true;
}

void ScriptedAdjustmentTypeWages::GetAdjustYearInfo(rtl::ComPtr<IAdjustYearInfo>& info) {
  info = AdjustYearInfoOf(preparedYear_);
}

}  // namespace host
