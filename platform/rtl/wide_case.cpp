/*
 * Maps UTF-16 text to upper case one code point at a time with ICU's simple mapping, so no letter
 * grows into several; the UTF-8 form wraps it in conversions both ways.
 */
#include "rtl/wide_case.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "rtl/encoding.h"

namespace rtl {

std::u16string WideUpperCase(std::u16string_view text) {
  std::u16string upper;
  upper.reserve(text.size());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 ch = 0;
    // U16_NEXT itself moves i, by one unit or by two for a surrogate pair, so the loop header has
    // no step.
    U16_NEXT(text.data(), i, length, ch);
    UChar32 mapped = u_toupper(ch);
    // Simple mappings keep the plane; the guard keeps positions even if one did not.
    if (U16_LENGTH(mapped) != U16_LENGTH(ch)) mapped = ch;
    if (U16_LENGTH(mapped) == 1) {
      upper.push_back(static_cast<char16_t>(mapped));
    } else {
      upper.push_back(static_cast<char16_t>(U16_LEAD(mapped)));
      upper.push_back(static_cast<char16_t>(U16_TRAIL(mapped)));
    }
  }
  return upper;
}

std::string WideUpperCaseUtf8(std::string_view text) { return Utf16ToUtf8(WideUpperCase(Utf8ToUtf16(text))); }

}  // namespace rtl
