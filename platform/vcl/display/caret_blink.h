#pragma once
// The caret blinks while forms are on a display: every blink time its phase turns over and the caret's bar
// alone is shown anew, not the whole form. Pictures rendered without a display keep it shown.

#include <functional>
#include <optional>

#include "vcl/graphics/geometry.h"
#include "win/timer.h"

namespace vcl {
class TCustomForm;
}

namespace vcl::display {

// The caret's bar: the form it shows on and its rectangle in the form's picture (the form's window).
struct CaretArea {
  TCustomForm* form = nullptr;
  TRect rect{};
};

// Where the thread's caret lies now; none without a caret or without a form under its owner.
std::optional<CaretArea> CurrentCaretArea();

class CaretBlink {
public:
  // turned is called with the caret's bar at each turn of its phase.
  explicit CaretBlink(std::function<void(const CaretArea&)> turned);
  ~CaretBlink();
  CaretBlink(const CaretBlink&) = delete;
  CaretBlink& operator=(const CaretBlink&) = delete;

private:
  static void Turn(win::HWND, win::UINT, win::UINT_PTR, win::DWORD);

  std::function<void(const CaretArea&)> turned_;
  win::UINT_PTR timer_ = 0;
};

}  // namespace vcl::display
