#pragma once
// Which key a person presses for a character on a US keyboard, so that typed text reaches controls as key
// down, character and key up. Characters no key makes (Chinese text, typed through an input method)
// arrive as the character alone.

#include <cstdint>
#include <optional>

#include "vcl/kernel/events.h"

namespace vcl::driver {

struct KeyStroke {
  uint16_t key;       // virtual-key code
  TShiftState shift;  // {ssShift} for upper-case letters and the upper signs of a key
};

std::optional<KeyStroke> KeyForCharacter(char32_t ch);

}  // namespace vcl::driver
