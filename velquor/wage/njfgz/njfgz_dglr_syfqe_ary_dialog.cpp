#include "velquor/wage/njfgz/njfgz_dglr_syfqe_ary_dialog.h"

#include "common/service_accessors.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_edit.h"
#include "forms/frmNjfgzDglr_syfqe_ary_bind.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/wage/first_month/first_month_accessors.h"
#include "velquor/wage/first_month/first_month_person.h"
#include "velquor/wage/wage_entry_boxes.h"

namespace velquor {

TfrmNjfgzDglr_syfqe_ary::TfrmNjfgzDglr_syfqe_ary(vcl::TComponent* owner) : TAnnualWageEntryDialog(owner) {
  forms::BindfrmNjfgzDglr_syfqe_ary(*this);
}

const vcl::TComponentClass& TfrmNjfgzDglr_syfqe_ary::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgzDglr_syfqe_ary>(
      "TfrmNjfgzDglr_syfqe_ary", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgzDglr_syfqe_ary::LoadLayout() { LoadVelquorLayout(*this); }

rtl::ComPtr<host::Injfgz_ryIntf> TfrmNjfgzDglr_syfqe_ary::WageService() { return GetInjfgz_syfqe_aryIntf(); }

// The name is searched as typed once it holds more than blanks, the id number by its untrimmed length.
bool TfrmNjfgzDglr_syfqe_ary::Searches(const std::string& typed, bool byName) {
  return byName || rtl::Length(typed) > 3;
}

// Only a person whose first-month wage was declared; the month it took effect shows beside it.
bool TfrmNjfgzDglr_syfqe_ary::TakePerson(host::Injfgz_ryItem& person) {
  std::string name, idNumber, month;
  person.GetName(name);
  person.GetIdNumber(idNumber);
  edtXm->SetText(name);
  edtZjhm->SetText(idNumber);
  if (!AcceptFirstMonthPerson(person.GetOldWage())) return false;
  ShowWageEntryPerson(WageEntryBoxesOf(*this), person);
  person.GetMonthFrom(month);
  edtSxny->SetText(month);
  return true;
}

void TfrmNjfgzDglr_syfqe_ary::ResetOwnInput() { edtSxny->SetText(""); }

// The amount is read by the wage service itself, not the first-month one.
bool TfrmNjfgzDglr_syfqe_ary::ParseNewWage(const std::string& typed, double& wage) {
  return common::GetInjfgzIntf()->ParseWageAmount(typed, wage);
}

// The first-month kind has no check of its own before the row is saved.
bool TfrmNjfgzDglr_syfqe_ary::CheckNewWage(host::Injfgz_ryItem&, double) { return true; }

bool ShowNjfgzDglr_syfqe_ary() {
  return ShowAnnualWageEntryDialog([] { return vcl::Create<TfrmNjfgzDglr_syfqe_ary>(nullptr); },
                                   "ShowNjfgzDglr_syfqe_ary");
}

}  // namespace velquor
