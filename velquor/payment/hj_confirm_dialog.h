#pragma once
// TFrmHjConfirm ("提示"): picking arrears that may be paid later (缓缴) is confirmed, with "下次不再提醒".

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmHjConfirm_members.h"

namespace velquor {

class TFrmHjConfirm : public dialogs::Tfrm_CustomedDlg, public forms::FrmHjConfirmMembers {
public:
  explicit TFrmHjConfirm(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

// True for 确定; reminder becomes false when "下次不再提醒" was ticked.
bool ShowHjConfirm(const std::string& text, bool& reminder);

}  // namespace velquor
