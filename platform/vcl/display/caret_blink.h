#pragma once
// The caret blinks while forms are on a display: every blink time its phase turns over and the control
// that owns it is painted again. Pictures rendered without a display keep it shown.

#include "win/timer.h"

namespace vcl::display {

class CaretBlink {
public:
  CaretBlink();
  ~CaretBlink();
  CaretBlink(const CaretBlink&) = delete;
  CaretBlink& operator=(const CaretBlink&) = delete;

private:
  static void Turn(win::HWND, win::UINT, win::UINT_PTR, win::DWORD);

  win::UINT_PTR timer_ = 0;
};

}  // namespace vcl::display
