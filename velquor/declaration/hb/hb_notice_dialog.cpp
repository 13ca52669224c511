/*
 * Shows a notice that can be confirmed only after a countdown. ShowHbNoticeWhenDue reads the date
 * range and the text from the system values, checks today against the range and opens the dialog
 * modally. FormShow then starts the timer, and its ticks lower counter_ until the confirm button
 * is released.
 */
#include "velquor/declaration/hb/hb_notice_dialog.h"

#include <memory>

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "controls/png_image_button.h"
#include "forms/FrmHBsbDjs_bind.h"
#include "rtl/format.h"
#include "vcl/controls/memo.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/form_classes.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/core/hdsbbbtx_switches.h"

namespace velquor {

namespace {

constexpr int kNoticeCountDownSeconds = 5;
constexpr char kButtonFormat[] = "已阅读并知晓（%dS）";
constexpr size_t kDateLength = 10;

}  // namespace

TFrmHBsbDjs::TFrmHBsbDjs(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmHBsbDjs(*this);
}

const vcl::TComponentClass& TFrmHBsbDjs::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmHBsbDjs>("TFrmHBsbDjs", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmHBsbDjs::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmHBsbDjs::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // The close button is hidden and disabled after the base FormShow has run, leaving the confirm
  // button as the way on.
  btn_Close->SetVisible(false);
  btn_Close->SetEnabled(false);
  // Set on each show, so a dialog shown again counts from the start.
  counter_ = kNoticeCountDownSeconds;
  btnOk->SetEnabled(false);
  btnOk->SetCaption(rtl::Format(kButtonFormat, {counter_}));
  tmrCountDown->SetEnabled(true);
}

void TFrmHBsbDjs::tmrCountDownTimer(vcl::TObject*) {
  // From 5, the first four ticks show 4, 3, 2 and 1; the fifth reaches 0, stops the timer and
  // enables the button.
  --counter_;
  if (counter_ != 0) {
    btnOk->SetCaption(rtl::Format(kButtonFormat, {counter_}));
    return;
  }
  tmrCountDown->SetEnabled(false);
  btnOk->SetCaption("已阅读并知晓");
  btnOk->SetEnabled(true);
}

void TFrmHBsbDjs::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TFrmHBsbDjs::pnl_BottomResize(vcl::TObject*) {
  // Centres the button: a panel 400 wide and a button 100 wide give a left edge of 150.
  if (btnOk != nullptr) btnOk->SetLeft((pnl_Bottom->Width() - btnOk->Width()) / 2);
}

// The range is two ten-character dates with one character between them, and both days count as
// due. Dates in the form yyyy-mm-dd sort as text, so comparing strings is enough. A range without
// a second date leaves the end empty, and the notice is not due.
bool HbNoticeDue(const std::string& range, const std::string& today) {
  const std::string start = range.substr(0, kDateLength);
  const std::string end = range.size() > kDateLength + 1 ? range.substr(kDateLength + 1, kDateLength) : "";
  return start <= today && today <= end;
}

// A backslash followed by n, as two characters, becomes one line break, and the extra step skips
// the n. Any other backslash is kept.
std::string HbNoticeText(const std::string& content) {
  std::string text;
  for (size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
      text += "\r\n";
      ++i;
    } else {
      text += content[i];
    }
  }
  return text;
}

void ShowHbNoticeWhenDue() {
  const std::string range = SystemValue("HBSB_HINT_TIME_RANGE", "");
  const std::string content = SystemValue("HBSB_HINT_CONTENT", "");
  // An empty range or text means no notice.
  if (range.empty() || content.empty() || !HbNoticeDue(range, Today("yyyy-mm-dd"))) return;
  std::unique_ptr<TFrmHBsbDjs, vcl::Freer> dialog(vcl::Create<TFrmHBsbDjs>(nullptr));
  dialog->mmoText->Lines().SetText(HbNoticeText(content));
  dialog->ShowModal();
}

}  // namespace velquor
