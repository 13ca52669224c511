#pragma once
// TFrmMsgDlg: a one-line notice with "确定" and a "不再提示" tick box. Once the box is ticked for a
// notice key, ShowMsgDlg no longer shows that notice. The flags are kept per key in section
// "showhintdlg" of the settings file of the application code, written at every click.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmMsgDlg_members.h"
#include "vcl/controls/image.h"

namespace velquor {

class TFrmMsgDlg : public dialogs::Tfrm_CustomedDlg, public forms::FrmMsgDlgMembers {
public:
  explicit TFrmMsgDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  std::string FMessage;
  std::string FHintKey;

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void chkNotAgainClick(vcl::TObject* sender);

protected:
  // With the plug-in's own classes (form_classes.h).
  void LoadLayout() override;
};

// Shows the notice modally unless "不再提示" was ticked for the key ("PDFHint", say).
void ShowMsgDlg(const std::string& message, const std::string& hintKey);

}  // namespace velquor
