/*
 * Turns the new-hire by-type dialog into the annual one by overriding its hooks. OpenKind supplies
 * the annual service, which the inherited FormCreate stores, and AdjustQuery alters the person
 * search. KeepsNewWage and ValidateEntry replace the wage checks during editing and saving.
 */
#include "velquor/wage/njfgz/njfgz_dglr_nd_axz_form.h"

#include "common/annual_wage_accessors.h"
#include "common/service_accessors.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_dialog_run.h"
#include "velquor/wage/wage_limit_question.h"
#include "velquor/wage/wage_type_grid.h"

namespace velquor {

const vcl::TComponentClass& TfrmNjfgzDglr_nd_axz::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgzDglr_nd_axz>(
      "TfrmNjfgzDglr_nd_axz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

rtl::ComPtr<host::InjfgzIntf> TfrmNjfgzDglr_nd_axz::OpenKind() {
  rtl::ComPtr<host::Injfgz_nd_axzIntf> annual = common::GetInjfgz_nd_axzIntf();
  // A plain pointer without a reference of its own; the inherited wages_ holds the returned
  // service while the dialog uses it.
  annual_ = annual.Get();
  return annual;
}

// The completion of the current cell during a save asks nothing.
bool TfrmNjfgzDglr_nd_axz::KeepsNewWage(host::Injfgz_xzsxnyItem& entry) {
  return Saving() || KeepsWageWithinLimits(*annual_, entry);
}

void TfrmNjfgzDglr_nd_axz::AdjustQuery(WagePersonQuery& query) {
  query.anyStopped = false;
  query.everyChange = true;
}

// With fee amounts, a type that offers fee choices is not tested; otherwise a typed wage must be above 0.
bool TfrmNjfgzDglr_nd_axz::ValidateEntry(host::Injfgz_xzsxnyItem& entry, bool& skipped) {
  skipped = true;
  rtl::ComPtr<host::IWageFeeOption> unit, personal;
  entry.GetUnitFeeOption(unit);
  entry.GetPersonalFeeOption(personal);
  if (ShowsFees() && (unit->HasChoices() || personal->HasChoices())) return true;
  // An untouched wage must be sorted out before the test above zero, so that a type without a new
  // wage does not block the save.
  if (entry.GetWage() == kNoWage) return true;
  skipped = false;
  if (entry.GetWage() > 0) return true;
  common::GetIUIService()->ShowInfo("新缴费工资请输入大于0的数字。", 0);
  return false;
}

bool ShowNjfgzDglr_nd_axz() { return RunWageDialog<TfrmNjfgzDglr_nd_axz>("ShowNjfgzDglr_nd_axz"); }

}  // namespace velquor
