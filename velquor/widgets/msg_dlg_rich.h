#pragma once
// Tfrm_MsgDlgRich: the kit's message box with a read-only rich-text detail pane. Velquor makes it the
// class that the box routines create when the plug-in loads (RegisterVelquorDialogs), so every message
// box of the plug-in is one.

#include <string>

#include "controls/msg_dlg.h"
#include "forms/frm_MsgDlgRich_members.h"
#include "vcl/controls/rich_edit.h"

namespace velquor {

class Tfrm_MsgDlgRich : public controls::Tfrm_MsgDlg, public forms::frm_MsgDlgRichMembers {
public:
  explicit Tfrm_MsgDlgRich(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static controls::Tfrm_MsgDlg* CreateMsgDlg(vcl::TComponent* owner);

  std::string GetDetailText() const override;
  void SetDetailText(const std::string& text) override;

protected:
  // With the plug-in's own classes (form_classes.h).
  void LoadLayout() override;
  void FormCreate(vcl::TObject* sender) override;
};

// The plug-in's dialog classes: the rich message box as the box routines' class.
void RegisterVelquorDialogs();

}  // namespace velquor
