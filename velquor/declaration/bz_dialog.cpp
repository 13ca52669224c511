/*
 * Runs one modal form for a remark in two modes, editing and reading. EditBz and ShowBz both go
 * through RunRemarkDialog, which sets the mode before showing, because FormShow reads it to
 * arrange the controls. In edit mode 确定 closes the form only when the remark passes the length
 * check.
 */
#include "velquor/declaration/bz_dialog.h"

#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmBz_bind.h"
#include "vcl/controls/memo.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/read_only_caret.h"
#include "velquor/declaration/remark_weight.h"

namespace velquor {

namespace {

constexpr int kMaxRemarkChars = 255;

// Runs the dialog on the text; true and the memo's text when it closed with 确定.
bool RunRemarkDialog(std::string& remark, bool editable) {
  auto* dialog = vcl::Create<TFrmBz>(nullptr);
  dialog->SetEditable(editable);
  dialog->mmoBz->Lines().SetText(remark);
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  // On cancel the caller's text stays as it was; the memo has to be read before Free releases the
  // form.
  if (ok) remark = dialog->mmoBz->Text();
  dialog->Free();
  return ok;
}

}  // namespace

TFrmBz::TFrmBz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmBz(*this);
}

const vcl::TComponentClass& TFrmBz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmBz>("TFrmBz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmBz::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmBz::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  if (!editable_) {
    ShowReadOnly();
    return;
  }
  // This limit counts characters alike, while the warning allows only 85 Chinese ones, so
  // btnOkClick checks the text again.
  mmoBz->SetMaxLength(kMaxRemarkChars);
  if (mmoBz->CanFocus()) mmoBz->SetFocus();
}

void TFrmBz::ShowReadOnly() {
  btnCancel->SetVisible(false);
  // Centres the one button left: in a panel 400 wide, a button of 80 starts at 160.
  btnOk->SetLeft((pnl_Bottom->Width() - btnOk->Width()) / 2);
  mmoBz->SetReadOnly(true);
  HideCaretOnFocus(*mmoBz);
}

void TFrmBz::btnOkClick(vcl::TObject*) {
  if (editable_ && !RemarkFits(mmoBz->Text())) {
    common::GetIUIService()->ShowWarning(kRemarkTooLong, 0);
    return;
  }
  SetModalResult(vcl::mrOk);
}

void TFrmBz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool EditBz(std::string& remark) { return RunRemarkDialog(remark, true); }

void ShowBz(const std::string& remark) {
  if (remark.empty()) return;
  // RunRemarkDialog writes the memo's text back on 确定, so it gets a copy.
  std::string shown = remark;
  RunRemarkDialog(shown, false);
}

}  // namespace velquor
