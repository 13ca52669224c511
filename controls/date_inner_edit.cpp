// TjwDateInnerEdit: the date edit's inner text box, its prompt and its error balloon.
#include "controls/control_msg_hint.h"
#include "controls/date_edit.h"
#include "controls/kit_colors.h"
#include "rtl/strings.h"
#include "vcl/graphics/canvas.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace controls {

namespace {

// Both numbers travel to the balloon in one 16-bit value, the gap in the high byte and the shift
// in the low one, so each must stay within 0 to 255.
constexpr int kBalloonGap = 8;
constexpr int kBalloonShift = 2;

}  // namespace

// The border is off because the surrounding date edit draws its own. Auto-size goes off before the
// font is set, so that the font does not change the height, and the parent's font is disconnected
// so that it does not replace this one.
TjwDateInnerEdit::TjwDateInnerEdit(vcl::TComponent* owner) : vcl::TCustomEdit(owner) {
  SetBorderStyle(vcl::bsNone);
  SetAutoSize(false);
  SetParentFont(false);
  Font().SetName("微软雅黑");
  Font().SetSize(9);
  Font().SetColor(kEditTextColor);
}

TjwDateInnerEdit::~TjwDateInnerEdit() { ReleaseBalloon(); }

const vcl::TComponentClass& TjwDateInnerEdit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TjwDateInnerEdit>("TjwDateInnerEdit", &vcl::TCustomEdit::StaticClass());
  return cls;
}

const rtl::PropertyTable<TjwDateInnerEdit>& TjwDateInnerEdit::StaticProperties() {
  static const rtl::PropertyTable<TjwDateInnerEdit> table = [] {
    using E = TjwDateInnerEdit;
    rtl::PropertyTable<E> t("TjwDateInnerEdit", vcl::TCustomEdit::StaticProperties());
    t.AddEnum("HintType", HintTypeNames(), &E::HintType, &E::SetHintType)
        .AddString("HintText", &E::HintText, &E::SetHintText);
    return t;
  }();
  return table;
}

// Only records the type; a balloon already on screen stays as it is until ShowBalloon next runs
// and finds hintChanged_ set.
void TjwDateInnerEdit::SetHintType(THintType type) {
  hintType_ = type;
  hintChanged_ = true;
}

void TjwDateInnerEdit::SetHintText(const std::string& text) {
  if (rtl::SameText(text, hintText_)) return;
  hintText_ = text;
  hintChanged_ = true;
}

void TjwDateInnerEdit::SetPrompt(const std::string& prompt) {
  if (prompt == prompt_) return;
  prompt_ = prompt;
  Invalidate();
}

// The prompt stands where a typed date would, in the grey of the combo boxes' "请选择", so that it reads as
// a prompt and not as a value.
void TjwDateInnerEdit::PaintText(vcl::TCanvas& canvas, const vcl::TRect& rect) {
  canvas.Font().SetColor(kEditTextColor);
  // The prompt replaces the base's painting entirely, so this branch clears the whole client area
  // itself and returns. It applies only while the text is empty; the first typed character brings
  // back the normal path.
  if (Text().empty() && !prompt_.empty()) {
    canvas.Brush().SetColor(vcl::clWhite);
    canvas.FillRect(ClientRect());
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
    canvas.Font().SetColor(kPromptTextColor);
    canvas.TextOut(rect.Left, rect.Top + (rect.Height() - canvas.TextHeight(prompt_)) / 2, prompt_);
    return;
  }
  vcl::TCustomEdit::PaintText(canvas, rect);
}

// Enter is claimed on top of the keys the base class wants, so that it reaches KeyDown and
// OnEnterKey.
bool TjwDateInnerEdit::WantsKey(uint16_t key) const {
  return key == win::VK_RETURN || vcl::TCustomEdit::WantsKey(key);
}

void TjwDateInnerEdit::KeyDown(uint16_t& key, vcl::TShiftState shift) {
  if (key == win::VK_RETURN && !ReadOnly()) {
    // Zeroing the key marks it as handled, and this is done before the callback runs. In a
    // read-only edit Enter goes to the base class like other keys.
    key = 0;
    if (OnEnterKey) OnEnterKey();
    return;
  }
  vcl::TCustomEdit::KeyDown(key, shift);
}

void TjwDateInnerEdit::KeyPress(char32_t& key) {
  // Uses the same read-only test as KeyDown, so that one press of Enter is either handled here in
  // both steps or left to the base class in both.
  if (key == U'\r' && !ReadOnly()) {
    key = 0;  // the key-down did the work
    return;
  }
  vcl::TCustomEdit::KeyPress(key);
}

// The three checks only observe: whatever they do, the message still goes on to the base class
// afterwards.
void TjwDateInnerEdit::WndProc(vcl::TMessage& message) {
  if (message.Msg == vcl::CM_MOUSEENTER && OnPointerEntered) OnPointerEntered();
  if (message.Msg == vcl::CM_MOUSELEAVE && OnPointerLeft) OnPointerLeft();
  if (message.Msg == win::WM_IME_NOTIFY && message.WParam == win::IMN_SETCOMPOSITIONWINDOW) BalloonFollows();
  vcl::TCustomEdit::WndProc(message);
}

void TjwDateInnerEdit::DoEnter() {
  vcl::TCustomEdit::DoEnter();
  // The balloon appears on gaining the focus, after the base class has processed the entry, and
  // not while the form is being designed.
  if (!ComponentState().Contains(vcl::csDesigning)) ShowBalloon();
}

void TjwDateInnerEdit::DoExit() {
  ReleaseBalloon();
  vcl::TCustomEdit::DoExit();
}

// Shows the hint below the edit, reusing the present balloon if neither type nor text was set anew
// since it was made. Without a type or text it returns early and leaves the balloon and
// hintChanged_ alone.
void TjwDateInnerEdit::ShowBalloon() {
  if (hintType_ == htNull || hintText_.empty()) return;
  // A balloon made for an earlier hint is dropped here, and the next line creates a new one.
  if (balloon_ && hintChanged_) ReleaseBalloon();
  if (!balloon_) balloon_ = vcl::Create<TControlMsgHint>(this);
  hintChanged_ = false;
  // The balloon is placed in screen coordinates: an edit of 150 by 20 whose corner is at (100,
  // 200) on screen gives the rectangle (100, 200, 250, 220).
  const vcl::TPoint topLeft = ClientToScreen({0, 0});
  balloon_->ShowAtRect({topLeft.X, topLeft.Y, topLeft.X + Width(), topLeft.Y + Height()}, hintText_, adBottom,
                       static_cast<uint16_t>(kBalloonGap << 8 | kBalloonShift));
}

// The balloon moves with the edit when the input method's window moves (the edit may have moved too).
void TjwDateInnerEdit::BalloonFollows() {
  if (balloon_ && balloon_->Visible() && Visible()) {
    // The message is posted, not sent, so the balloon moves when the queue is next processed and
    // not in the middle of the input method's notification. It carries the edit's handle as the
    // window to follow.
    win::PostMessage(balloon_->Handle(), TControlMsgHint::kFollowMessage, static_cast<win::WPARAM>(Handle()), 0);
  }
}

void TjwDateInnerEdit::ReleaseBalloon() {
  ReleaseOwnedBalloon(balloon_);
}

void TjwDateInnerEdit::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TCustomEdit::Notification(component, operation);
  // The edit owns the balloon and is told when it goes away by another route; clearing the pointer
  // keeps ShowBalloon and BalloonFollows from using a destroyed object.
  if (operation == vcl::opRemove && component == balloon_) balloon_ = nullptr;
}

}  // namespace controls
