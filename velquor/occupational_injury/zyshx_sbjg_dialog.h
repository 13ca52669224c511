#pragma once
// TfrmZyshxSbjg ("申报结果"): each submitted group's status and, when it failed, its reason.

#include "forms/frmZyshxSbjg_members.h"
#include "velquor/occupational_injury/zyshx_group_dlg.h"

namespace velquor {

class TfrmZyshxSbjg : public TZyshxGroupDlg, public forms::frmZyshxSbjgMembers {
public:
  explicit TfrmZyshxSbjg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnOkClick(vcl::TObject* sender);
};

// "确定" closes it; true then.
bool ShowZyshxSbjg(host::IPtqySbbcItemList* groups);

}  // namespace velquor
