/*
 * Points the annual by-type entry dialog at the adjustment by-type service and starts it through
 * the shared dialog runner. The other differences are small overrides in the class itself.
 */
#include "velquor/wage/njfgztz/njfgztz_dglr_nd_axz_form.h"

#include "common/annual_wage_accessors.h"
#include "velquor/wage/wage_dialog_run.h"

namespace velquor {

const vcl::TComponentClass& TfrmNjfgztzDglr_nd_axz::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgztzDglr_nd_axz>(
      "TfrmNjfgztzDglr_nd_axz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

rtl::ComPtr<host::InjfgzIntf> TfrmNjfgztzDglr_nd_axz::OpenKind() { return common::GetInjfgztz_nd_axzIntf(); }

bool ExecNjfgztzDglrNdAxz() { return RunWageDialog<TfrmNjfgztzDglr_nd_axz>("ExecNjfgztzDglrNdAxz"); }

}  // namespace velquor
