/*
 * Runs a modal dialog that a timer closes once the seconds are used up. StartCountDown supplies
 * the text state, and each timer tick either shows the next number or ends the dialog.
 * ShowCountDownBox makes the first tick by hand, so the text is there before the dialog appears.
 */
#include "controls/count_down_form.h"

#include "controls/base_form_window.h"
#include "controls/form_glyphs.h"
#include "forms/FrmCountDown_bind.h"
#include "vcl/graphics/color.h"

namespace controls {

TFrmCountDown::TFrmCountDown(vcl::TComponent* owner) : TfrmBase(owner) {
  forms::BindFrmCountDown(*this);
}

const vcl::TComponentClass& TFrmCountDown::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmCountDown>("TFrmCountDown", &TfrmBase::StaticClass());
  return cls;
}

void TFrmCountDown::DrawPictures() {
  TfrmBase::DrawPictures();
  vcl::TPngImage icon;
  DrawNoticeIcon(icon, imgIcon->Width(), 0x358BF4);
  imgIcon->Picture().SetGraphic(&icon);
}

void TFrmCountDown::StartCountDown(const std::string& format, int seconds) {
  countDown_ = std::make_unique<CountDownText>(format, seconds);
}

void TFrmCountDown::tmrCountDownTimer(vcl::TObject*) {
  // A missing state counts as time run out. Starting from 3, the ticks show 3, 2 and 1, and the
  // fourth closes the dialog.
  if (!countDown_ || !countDown_->Tick()) {
    tmrCountDown->SetEnabled(false);
    SetModalResult(vcl::mrOk);
    return;
  }
  ShowText();
}

void TFrmCountDown::ShowText() { ShowCountDownText(*mmoText, *countDown_); }

void ShowCountDownText(vcl::TRichEdit& edit, const CountDownText& countDown) {
  edit.SetText(countDown.Text());
  // The start is -1 when the format has no "%d"; the text then stays plain.
  if (countDown.NumberStart() >= 0) {
    edit.SetSelStart(countDown.NumberStart());
    edit.SetSelLength(countDown.NumberLength());
    edit.SelAttributes().SetColor(vcl::clRed);
    // Measured from the default size, so the number does not grow from tick to tick.
    edit.SelAttributes().SetSize(edit.DefAttributes().Size() + 2);
  }
  edit.SetSelStart(0);
  edit.SetSelLength(0);
}

void TFrmCountDown::btnOkClick(vcl::TObject*) {
  tmrCountDown->SetEnabled(false);
  SetModalResult(vcl::mrOk);
}

void TFrmCountDown::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TFrmCountDown::pnlTitleMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  DragFormByTitle(*this);
}

int ShowCountDownBox(const std::string& format, int seconds, const std::string& title) {
  // The dialog has no owner, so this pointer alone frees it, on either return.
  std::unique_ptr<TFrmCountDown, vcl::Freer> dialog(vcl::Create<TFrmCountDown>(nullptr));
  dialog->StartCountDown(format, seconds);
  if (!title.empty()) dialog->lblSysTitle->SetCaption(title);
  dialog->tmrCountDownTimer(dialog->tmrCountDown);
  // No seconds at all: close at once rather than wait for the user.
  if (dialog->ModalResult() != vcl::mrNone) return dialog->ModalResult();
  return dialog->ShowModal();
}

}  // namespace controls
