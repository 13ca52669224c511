/*
 * Asks a question that answers itself when its count-down ends. ShowCountDownDialog hands the text
 * and seconds to the dialog and runs one tick by hand; after that the timer drives the ticks. Both
 * buttons and the finished count-down stop the timer and set the modal result, which becomes the
 * returned bool.
 */
#include "dialogs/djs_dialog.h"

#include "controls/count_down_form.h"
#include "controls/form_glyphs.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmDjs_bind.h"
#include "vcl/graphics/png_image.h"

namespace dialogs {

TFrmDjs::TFrmDjs(vcl::TComponent* owner) : Tfrm_CustomedDlg(owner) {
  forms::BindFrmDjs(*this);
}

const vcl::TComponentClass& TFrmDjs::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmDjs>("TFrmDjs", &Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmDjs::FormCreate(vcl::TObject* sender) {
  Tfrm_CustomedDlg::FormCreate(sender);
  vcl::TPngImage icon;
  controls::DrawNoticeIcon(icon, imgIcon->Width(), 0x358BF4);
  imgIcon->Picture().SetGraphic(&icon);
}

void TFrmDjs::StartCountDown(const std::string& format, int seconds) {
  countDown_ = std::make_unique<controls::CountDownText>(format, seconds);
}

void TFrmDjs::tmrCountDownTimer(vcl::TObject*) {
  // A tick without a preceding StartCountDown counts as finished, so it also answers OK.
  if (!countDown_ || !countDown_->Tick()) {
    tmrCountDown->SetEnabled(false);
    SetModalResult(vcl::mrOk);
    return;
  }
  controls::ShowCountDownText(*redtText, *countDown_);
}

void TFrmDjs::btnYesClick(vcl::TObject*) {
  tmrCountDown->SetEnabled(false);
  SetModalResult(vcl::mrOk);
}

void TFrmDjs::btnCancelClick(vcl::TObject*) {
  tmrCountDown->SetEnabled(false);
  SetModalResult(vcl::mrCancel);
}

bool ShowCountDownDialog(const std::string& format, int seconds, const std::string& title) {
  std::unique_ptr<TFrmDjs, vcl::Freer> dialog(vcl::Create<TFrmDjs>(nullptr));
  dialog->StartCountDown(format, seconds);
  if (!title.empty()) dialog->lblSysTitle->SetCaption(title);
  // Fills in the text before the dialog is seen, instead of at the timer's first event.
  dialog->tmrCountDownTimer(dialog->tmrCountDown);
  // A result here means that the first tick already ended the count-down. ShowModal is skipped,
  // since it would clear the result and wait with the timer off.
  if (dialog->ModalResult() != vcl::mrNone) return dialog->ModalResult() == vcl::mrOk;
  return dialog->ShowModal() == vcl::mrOk;
}

}  // namespace dialogs
