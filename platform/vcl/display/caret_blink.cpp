#include "vcl/display/caret_blink.h"

#include "vcl/controls/find_control.h"
#include "vcl/controls/form.h"
#include "vcl/controls/win_control.h"
#include "win/caret.h"

namespace vcl::display {

namespace {

constexpr int kCaretWidth = 1;  // the kit's edits paint a one-pixel bar

// The blink of the thread's caret (the caret is the thread's too): its timer's procedure has no other way
// to it.
thread_local CaretBlink* blinking = nullptr;

}  // namespace

std::optional<CaretArea> CurrentCaretArea() {
  TWinControl* owner = FindControl(win::GetCaretOwner());
  win::POINT caret{};
  if (owner == nullptr || !win::GetCaretPos(&caret)) return std::nullopt;
  TCustomForm* form = owner->ParentForm();
  if (form == nullptr) return std::nullopt;
  const TPoint corner = owner->ClientToScreen({caret.x, caret.y});
  const int left = corner.X - form->Left();
  const int top = corner.Y - form->Top();
  return CaretArea{form, {left, top, left + kCaretWidth, top + win::GetCaretHeight()}};
}

CaretBlink::CaretBlink(std::function<void(const CaretArea&)> turned)
    : turned_(std::move(turned)), timer_(win::SetTimer(0, 0, win::GetCaretBlinkTime(), &CaretBlink::Turn)) {
  blinking = this;
}

CaretBlink::~CaretBlink() {
  win::KillTimer(0, timer_);
  if (blinking == this) blinking = nullptr;
}

void CaretBlink::Turn(win::HWND, win::UINT, win::UINT_PTR, win::DWORD) {
  if (blinking == nullptr || !win::BlinkCaret()) return;
  if (const std::optional<CaretArea> area = CurrentCaretArea()) blinking->turned_(*area);
}

}  // namespace vcl::display
