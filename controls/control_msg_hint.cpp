/*
 * Shows a message balloon beside a control without taking the focus, and moves it along with the
 * control. ShowForWindow reads the control's rectangle and makes a checker, then ShowAtRect stores
 * the request, renders the picture and posts a message that places and shows the window. Follow
 * messages come back through WndProc and move the balloon by the side and offset kept from the
 * last rendering. All placing uses controlRect_, so it must match where the balloon was last put.
 */
#include "controls/control_msg_hint.h"

#include <algorithm>
#include <optional>
#include <string>

#include "controls/control_msg_hint_picture.h"
#include "controls/position_check_thread.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/screen.h"
#include "vcl/graphics/text_layout.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"

namespace controls {

namespace {

constexpr const char* kBalloonFace = "微软雅黑";
// WndProc tests for the form's own constant, so the checker's number has to be the same one.
static_assert(TControlMsgHint::kFollowMessage == TPostionCheckThread::kFollowMessage);

// The window's rectangle on the screen; none for a window that is gone.
std::optional<vcl::TRect> WindowRect(win::HWND window) {
  win::RECT r{};
  if (!win::GetWindowRect(window, &r)) return std::nullopt;
  return vcl::TRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

TControlMsgHint::TControlMsgHint(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetBorderStyle(vcl::bsNone);
  SetAlphaBlend(false);
  OnDeactivate = [this](vcl::TObject*) { Hide(); };
}

TControlMsgHint::~TControlMsgHint() = default;

const vcl::TComponentClass& TControlMsgHint::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TControlMsgHint>("TControlMsgHint", &vcl::TForm::StaticClass());
  return cls;
}

void TControlMsgHint::CreateParams(vcl::TCreateParams& params) {
  vcl::TForm::CreateParams(params);
  // The tool window style keeps the balloon off the taskbar and out of the Alt+Tab list.
  params.ExStyle |= win::WS_EX_LAYERED | win::WS_EX_TOOLWINDOW;
}

void TControlMsgHint::BeforeDestruction() {
  Destroying();  // a follow message answered while the checker stops no longer moves the balloon
  // The checker was given this window's handle, so it is stopped before the form is taken down.
  StopChecker();
  vcl::TForm::BeforeDestruction();
}

// Clearing the pointer makes a second call do nothing.
void TControlMsgHint::StopChecker() {
  if (checker_) checker_->Stop();
  checker_.reset();
}

void TControlMsgHint::ShowAtRect(const vcl::TRect& controlRect, const std::string& message, uint8_t fixDirection,
                                 uint16_t offset) {
  // Checked before anything is stored, so a bad direction leaves the balloon's state as it was.
  if (fixDirection > adRight) {
    throw vcl::EInvalidOperation("Unknown balloon arrow direction " + std::to_string(fixDirection));
  }
  message_ = message;
  controlRect_ = controlRect;
  // The width only grows: after a control 300 wide, one 200 wide still gets a balloon of 300.
  bubbleWidth_ = std::max(controlRect.Width(), bubbleWidth_);
  offset_ = balloon::SplitOffset(offset);
  fixed_ = fixDirection != adDefault;
  direction_ = static_cast<TArrowDirection>(fixDirection);
  Render();
  // Posted, so placing waits until the message loop runs. It reads the fields at that time, so
  // after two calls in a row both messages place the balloon for the second.
  win::PostMessage(Handle(), kPlaceAndShowMessage, 0, 0);
}

void TControlMsgHint::ShowForWindow(const std::string& message, win::HWND controlWindow, uint8_t fixDirection,
                                    uint16_t offset) {
  // Read first, so a missing window throws while the earlier checker is still in place.
  std::optional<vcl::TRect> rect = WindowRect(controlWindow);
  if (!rect) throw vcl::EInvalidOperation("The balloon hint's control window does not exist");
  StopChecker();
  // Made before ShowAtRect, because Render is what starts it.
  checker_ = std::make_unique<TPostionCheckThread>(Handle(), controlWindow);
  ShowAtRect(*rect, message, fixDirection, offset);
}

vcl::TFont TControlMsgHint::BalloonFont() const {
  vcl::TFont font;
  font.SetName(kBalloonFace);
  // A negative height sets the size of the characters themselves, without the internal leading.
  font.SetHeight(-static_cast<int>(foneSize_));
  font.SetColor(fontColor_);
  return font;
}

// Each step needs the one before: the lines give the height, the height goes into the choice of
// side, and the side decides where the arrow is painted.
void TControlMsgHint::Render() {
  vcl::TFont font = BalloonFont();
  int lineHeight = vcl::MeasureText(font, message_).cy;
  int textWidth = bubbleWidth_ - 2 * balloon::kTextMarginX;
  lines_ = balloon::BreakLines(message_, textWidth,
                               [&font](const std::string& text) { return vcl::MeasureText(font, text).cx; });
  bubbleHeight_ = balloon::BubbleHeight(static_cast<int>(lines_.size()), lineHeight);
  // Without a fixed direction adDefault is passed, which leaves the side to ChooseSide.
  side_ = balloon::ChooseSide(fixed_ ? direction_ : adDefault, vcl::Screen->Height(), controlRect_.Bottom,
                              bubbleHeight_, offset_.Gap);
  picture_ = balloon::PaintBalloonPicture(
      {bubbleWidth_, bubbleHeight_, balloon::ArrowOnTop(side_), lines_, lineHeight, font, bkColor_});
  // The picture goes up at the control's left edge; placing it applies the shift.
  vcl::TPoint at = balloon::PlacePosition(side_, controlRect_, WindowHeight(), {offset_.Gap, 0});
  SetBounds(at.X, at.Y, bubbleWidth_, WindowHeight());
  Invalidate();
  // Only a balloon with a fixed direction starts following here; the Started test keeps a repeated
  // rendering from starting the checker twice.
  if (fixed_ && checker_ && !checker_->Started()) checker_->Start();
}

void TControlMsgHint::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case kPlaceAndShowMessage: PlaceAndShow(); return;
    case kFollowMessage: Follow(static_cast<win::HWND>(message.WParam)); return;
    // A click on the balloon does not activate it, so the focus stays where it was.
    case win::WM_MOUSEACTIVATE: message.Result = win::MA_NOACTIVATE; return;
    default: vcl::TForm::WndProc(message);
  }
}

bool TControlMsgHint::MoveAndShow(vcl::TPoint topLeft) {
  if (ComponentState().Contains(vcl::csDestroying)) return false;
  // SWP_NOSIZE makes the two zeros for width and height count for nothing.
  if (!win::SetWindowPos(Handle(), win::HWND_TOP, topLeft.X, topLeft.Y, 0, 0, win::SWP_NOSIZE | win::SWP_NOACTIVATE)) {
    return false;
  }
  // Shown as the window alone would be: no activation, so the control keeps the focus.
  vcl::TWinControl::SetVisible(true);
  return true;
}

void TControlMsgHint::PlaceAndShow() {
  MoveAndShow(balloon::PlacePosition(side_, controlRect_, WindowHeight(), offset_));
}

void TControlMsgHint::Follow(win::HWND controlWindow) {
  std::optional<vcl::TRect> rect = WindowRect(controlWindow);
  // A control that has not moved ends here, so a hidden balloon is not shown again while its
  // control rests.
  if (!rect || *rect == controlRect_) return;
  // The new rectangle is kept only after a successful move; otherwise the next follow message
  // still sees a difference and tries again.
  if (MoveAndShow(balloon::FollowPosition(side_, *rect, WindowHeight(), offset_))) controlRect_ = *rect;
}

void TControlMsgHint::Paint() {
  if (vcl::TCanvas* canvas = Canvas(); canvas && !picture_.Empty()) canvas->Draw(0, 0, picture_);
  vcl::TForm::Paint();
}

void ReleaseOwnedBalloon(TControlMsgHint*& balloon) {
  if (!balloon) return;
  TControlMsgHint* released = balloon;
  // The caller's pointer is cleared before Hide, so code that runs during hiding no longer finds
  // the balloon. Release puts off the deletion until the form's pending handlers are done.
  balloon = nullptr;
  released->Hide();
  released->Release();
}

}  // namespace controls
