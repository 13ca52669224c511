#pragma once
// TFrmCountDown: a TfrmBase that counts seconds down in its text and closes itself with mrOk when the
// time runs out; "立即获取" closes it with mrOk at once, "取消" and the close picture with mrCancel.

#include <memory>
#include <string>

#include "controls/base_form.h"
#include "controls/count_down_text.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmCountDown_members.h"
#include "vcl/controls/rich_edit.h"
#include "vcl/kernel/timer.h"

namespace controls {

class TFrmCountDown : public TfrmBase, public forms::FrmCountDownMembers {
public:
  explicit TFrmCountDown(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The format holds "%d" where the seconds left stand.
  void StartCountDown(const std::string& format, int seconds);

  void tmrCountDownTimer(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void pnlTitleMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);

protected:
  void DrawPictures() override;
  uint32_t CloseGlyphColor() const override { return 0x999999; }

private:
  void ShowText();
  std::unique_ptr<CountDownText> countDown_;
};

// Shows the count-down's text in the edit with the number in red, 2 points larger; the caret at the start.
void ShowCountDownText(vcl::TRichEdit& edit, const CountDownText& countDown);

// Shows the count-down dialog modally and answers its modal result (mrOk or mrCancel). An empty title
// keeps the dialog's own.
int ShowCountDownBox(const std::string& format, int seconds, const std::string& title);

}  // namespace controls
