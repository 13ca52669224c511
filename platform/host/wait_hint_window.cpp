#include "host/wait_hint_window.h"

#include <algorithm>

#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/message.h"
#include "vcl/kernel/screen.h"
#include "win/messages.h"

namespace host {

namespace {

constexpr int kWaitHintHeight = 60;
constexpr int kWaitHintMinWidth = 200;
constexpr int kWaitHintPadding = 32;
constexpr vcl::TColor kWaitHintText = 3355443;     // the kit's dark text
constexpr vcl::TColor kWaitHintBorder = 13420228;  // the kit's light frame

}  // namespace

// The hint never takes activation or the focus: the form the person works in keeps them while it shows.
class WaitHintForm : public vcl::TForm {
public:
  using vcl::TForm::TForm;
  // Shown on top without becoming the active form: no form is deactivated or loses its focused control.
  void ShowInactive() {
    vcl::TWinControl::SetVisible(true);
    BringToFront();
  }
  void WndProc(vcl::TMessage& message) override {
    if (message.Msg == win::WM_MOUSEACTIVATE) {
      message.Result = win::MA_NOACTIVATE;
      return;
    }
    vcl::TForm::WndProc(message);
  }
};

WaitHintWindow::WaitHintWindow() = default;
WaitHintWindow::~WaitHintWindow() = default;

void WaitHintWindow::Make() {
  form_.reset(vcl::Create<WaitHintForm>(nullptr));
  form_->SetName("WaitHint");
  form_->SetBorderStyle(vcl::bsNone);
  form_->SetFormStyle(vcl::fsStayOnTop);
  form_->SetColor(vcl::clWhite);
  form_->OnPaint = [this](vcl::TObject*) {
    vcl::TCanvas& canvas = *form_->Canvas();
    canvas.Brush().SetColor(kWaitHintBorder);
    canvas.FrameRect(form_->ClientRect());
  };
  label_ = vcl::Create<vcl::TLabel>(form_.get());
  label_->SetParent(form_.get());
  label_->SetAutoSize(true);
  label_->SetTransparent(true);
  label_->Font().SetName("微软雅黑");
  label_->Font().SetSize(11);
  label_->Font().SetColor(kWaitHintText);
}

// Sized to the text and centred on the screen each time, as the text may be longer than the last one.
void WaitHintWindow::Show(const std::string& text) {
  if (!form_) Make();
  label_->SetCaption(text);
  const int width = std::max(kWaitHintMinWidth, label_->Width() + 2 * kWaitHintPadding);
  form_->SetBounds((vcl::Screen->Width() - width) / 2, (vcl::Screen->Height() - kWaitHintHeight) / 2, width,
                   kWaitHintHeight);
  label_->SetBounds((width - label_->Width()) / 2, (kWaitHintHeight - label_->Height()) / 2, label_->Width(),
                    label_->Height());
  form_->ShowInactive();
  form_->Invalidate();
}

// Freed, not kept hidden: the screen's list of forms is as it was before the hint.
void WaitHintWindow::Hide() {
  if (!form_) return;
  form_->Hide();
  label_ = nullptr;
  form_.reset();
}

bool WaitHintWindow::Visible() const { return form_ && form_->Visible(); }

std::string WaitHintWindow::Text() const { return Visible() ? label_->Caption() : std::string(); }

}  // namespace host
