/*
 * Adapts the shared annual wage entry dialog to the annual by-person service: the subclass
 * supplies the layout, the class record and the service, and the show function hands the shared
 * runner a factory that creates the dialog without an owner.
 */
#include "velquor/wage/njfgz/njfgz_dglr_nd_ary_dialog.h"

#include "common/annual_wage_accessors.h"
#include "velquor/core/form_classes.h"

namespace velquor {

const vcl::TComponentClass& TfrmNjfgzDglr_nd_ary::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgzDglr_nd_ary>(
      "TfrmNjfgzDglr_nd_ary", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgzDglr_nd_ary::LoadLayout() { LoadVelquorLayout(*this); }

rtl::ComPtr<host::Injfgz_ryIntf> TfrmNjfgzDglr_nd_ary::WageService() { return common::GetInjfgz_nd_aryIntf(); }

bool ShowNjfgzDglr_nd_ary() {
  return ShowAnnualWageEntryDialog([] { return vcl::Create<TfrmNjfgzDglr_nd_ary>(nullptr); }, "ShowNjfgzDglr_nd_ary");
}

}  // namespace velquor
