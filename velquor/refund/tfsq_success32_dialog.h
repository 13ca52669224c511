#pragma once
// TFrmTfsqSuccess32 ("提示"): after refund applications were saved in an area whose attachments go up
// on a web page, asks whether to open that page.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmTfsqSuccess32_members.h"

namespace velquor {

class TFrmTfsqSuccess32 : public dialogs::Tfrm_CustomedDlg, public forms::FrmTfsqSuccess32Members {
public:
  explicit TFrmTfsqSuccess32(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

// True on "确定", false on "取消".
bool ShowTfsqSuccess32(const std::string& text);

}  // namespace velquor
