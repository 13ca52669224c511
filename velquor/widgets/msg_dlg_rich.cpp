/*
 * Supplies a message box whose details live in the rich-text pane moInfo. RegisterVelquorDialogs
 * hands CreateMsgDlg to the kit through controls::MsgDlgClass, and the detail text passes through
 * the two overridden accessors.
 */
#include "velquor/widgets/msg_dlg_rich.h"

#include "forms/frm_MsgDlgRich_bind.h"
#include "velquor/core/form_classes.h"

#include "controls/msg_dlg_box.h"
#include "vcl/graphics/color.h"

namespace velquor {

void Tfrm_MsgDlgRich::LoadLayout() { LoadVelquorLayout(*this); }

Tfrm_MsgDlgRich::Tfrm_MsgDlgRich(vcl::TComponent* owner) : controls::Tfrm_MsgDlg(owner) {
  forms::Bindfrm_MsgDlgRich(*this);
}

const vcl::TComponentClass& Tfrm_MsgDlgRich::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_MsgDlgRich>("Tfrm_MsgDlgRich", &controls::Tfrm_MsgDlg::StaticClass());
  return cls;
}

controls::Tfrm_MsgDlg* Tfrm_MsgDlgRich::CreateMsgDlg(vcl::TComponent* owner) {
  auto* dialog = vcl::Create<Tfrm_MsgDlgRich>(owner);
  // Done here and not in the constructor, so a box created without CreateMsgDlg does not get this
  // call.
  dialog->PlaceTitle();
  return dialog;
}

void Tfrm_MsgDlgRich::FormCreate(vcl::TObject* sender) {
  controls::Tfrm_MsgDlg::FormCreate(sender);
  moInfo->SetColor(vcl::clWhite);
  // Clears whatever the pane already holds, so a box given no details shows an empty one.
  moInfo->SetText("");
}

std::string Tfrm_MsgDlgRich::GetDetailText() const { return moInfo->Text(); }

void Tfrm_MsgDlgRich::SetDetailText(const std::string& text) { moInfo->SetText(text); }

void RegisterVelquorDialogs() { controls::MsgDlgClass = &Tfrm_MsgDlgRich::CreateMsgDlg; }

}  // namespace velquor
