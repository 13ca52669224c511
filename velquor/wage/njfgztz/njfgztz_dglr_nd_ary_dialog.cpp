/*
 * Ties the shared annual wage entry dialog to the adjustment by-person service and to its own
 * layout. The Exec function passes a factory to the shared runner, which gives back the result.
 */
#include "velquor/wage/njfgztz/njfgztz_dglr_nd_ary_dialog.h"

#include "common/annual_wage_accessors.h"
#include "velquor/core/form_classes.h"

namespace velquor {

const vcl::TComponentClass& TfrmNjfgztzDglr_nd_ary::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgztzDglr_nd_ary>(
      "TfrmNjfgztzDglr_nd_ary", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgztzDglr_nd_ary::LoadLayout() { LoadVelquorLayout(*this); }

// The only point where this class chooses the service.
rtl::ComPtr<host::Injfgz_ryIntf> TfrmNjfgztzDglr_nd_ary::WageService() { return common::GetInjfgztz_nd_aryIntf(); }

bool ExecNjfgztzDglrNdAry() {
  return ShowAnnualWageEntryDialog([] { return vcl::Create<TfrmNjfgztzDglr_nd_ary>(nullptr); }, "ExecNjfgztzDglrNdAry");
}

}  // namespace velquor
