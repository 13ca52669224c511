/*
 * Turns one character into the virtual key and shift state that type it, trying letters, digits,
 * control characters, shifted digits and sign keys in that order. A character that none of these
 * covers yields nullopt.
 */
#include "vcl/kernel/typed_keys.h"

#include <string_view>

namespace vcl::driver {

namespace {

struct SignKey {
  char plain;
  char shifted;
  uint16_t key;
};

constexpr SignKey kSignKeys[] = {
    {';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC},  {'-', '_', 0xBD}, {'.', '>', 0xBE}, {'/', '?', 0xBF},
    {'`', '~', 0xC0}, {'[', '{', 0xDB}, {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE},
};

// The signs above the digits 0 to 9.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

}  // namespace

std::optional<KeyStroke> KeyForCharacter(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return KeyStroke{static_cast<uint16_t>(ch - 'a' + 'A'), {}};
  if (ch >= 'A' && ch <= 'Z') return KeyStroke{static_cast<uint16_t>(ch), {ssShift}};
  if (ch >= '0' && ch <= '9') return KeyStroke{static_cast<uint16_t>(ch), {}};
  switch (ch) {
    case ' ': return KeyStroke{0x20, {}};
    case '\r':
    case '\n': return KeyStroke{0x0D, {}};
    case '\b': return KeyStroke{0x08, {}};
    case 0x1B: return KeyStroke{0x1B, {}};
  }
  // The cast to char drops the high bits, so 0x121 would pass for '!' without the ch < 0x80 test.
  // The position in the string is the digit: '@' is found at 2 and gives key '2' with shift.
  if (size_t digit = kShiftedDigits.find(static_cast<char>(ch)); ch < 0x80 && digit != std::string_view::npos) {
    return KeyStroke{static_cast<uint16_t>('0' + digit), {ssShift}};
  }
  for (const SignKey& sign : kSignKeys) {
    if (ch == static_cast<char32_t>(sign.plain)) return KeyStroke{sign.key, {}};
    if (ch == static_cast<char32_t>(sign.shifted)) return KeyStroke{sign.key, {ssShift}};
  }
  return std::nullopt;
}

}  // namespace vcl::driver
