/*
 * Shows a notice that can be silenced per key. ShowMsgDlg looks up the key's flag and, unless it
 * is set, fills in a new dialog and runs it modally; the tick box writes the flag that the next
 * call reads, under the same application code and section.
 */
#include "velquor/widgets/msg_dlg_dialog.h"

#include "forms/FrmMsgDlg_bind.h"
#include "velquor/core/area_values.h"
#include "velquor/core/form_classes.h"

#include <algorithm>
#include <memory>

#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/form_glyphs.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "rtl/strings.h"
#include "vcl/graphics/png_image.h"
#include "common/user_settings.h"

namespace velquor {

void TFrmMsgDlg::LoadLayout() { LoadVelquorLayout(*this); }

namespace {

constexpr char kHintSettingsSection[] = "showhintdlg";

}  // namespace

TFrmMsgDlg::TFrmMsgDlg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmMsgDlg(*this);
}

const vcl::TComponentClass& TFrmMsgDlg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmMsgDlg>("TFrmMsgDlg", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmMsgDlg::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  vcl::TPngImage icon;
  controls::DrawNoticeIcon(icon, img1->Width(), 0x358BF4);
  img1->Picture().SetGraphic(&icon);
  lblText->SetCaption(FMessage);
  // Follows SetCaption because the label's width is used. A label at 80 that is 300 wide gives
  // 440; one 200 wide gives 340, raised to 400.
  SetWidth(std::max(lblText->Left() + lblText->Width() + 60, 400));
  btnOk->SetLeft((pnl_Bottom->Width() - btnOk->Width()) / 2);
  chkNotAgain->SetLeft(lblText->Left());
}

void TFrmMsgDlg::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TFrmMsgDlg::chkNotAgainClick(vcl::TObject*) {
  // Unticking stores "False", so the choice can be taken back while the dialog is open, whichever
  // way it is closed.
  common::WriteUserSetting(CurrentAppCode(), kHintSettingsSection, FHintKey, chkNotAgain->Checked() ? "True" : "False");
}

void ShowMsgDlg(const std::string& message, const std::string& hintKey) {
  // SameText ignores case, so the stored "True" matches.
  if (rtl::SameText(common::ReadUserSetting(CurrentAppCode(), kHintSettingsSection, hintKey), "true")) return;
  std::unique_ptr<TFrmMsgDlg, vcl::Freer> dialog(vcl::Create<TFrmMsgDlg>(nullptr));
  // Both fields are set before ShowModal, as FormShow reads the message and the tick box's handler
  // the key.
  dialog->FMessage = message;
  dialog->FHintKey = hintKey;
  dialog->ShowModal();
}

}  // namespace velquor
