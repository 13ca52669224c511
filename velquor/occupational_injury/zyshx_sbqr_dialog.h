#pragma once
// TfrmZyshxSbqr ("提交申报确认"): the declarations about to be submitted, one per group, with the count
// of ticked items and of declarations, before "立即提交".

#include "forms/frmZyshxSbqr_members.h"
#include "velquor/occupational_injury/zyshx_group_dlg.h"

namespace velquor {

class TfrmZyshxSbqr : public TZyshxGroupDlg, public forms::frmZyshxSbqrMembers {
public:
  explicit TfrmZyshxSbqr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FillCounts(host::IPtqySbbcItemList& groups, int32_t itemCount);
  void btnLjtjClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
};

// True when the user chose "立即提交".
bool ShowZyshxSbqr(host::IPtqySbbcItemList* groups, int32_t itemCount);

}  // namespace velquor
