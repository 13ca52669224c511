/*
 * Finds the character after the first single "&" of a caption and matches keys against it.
 */
#include "vcl/kernel/accelerator.h"

#include "rtl/utf8.h"

namespace vcl {

namespace {

char32_t AsciiUpper(char32_t ch) { return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch; }

}  // namespace

char32_t AcceleratorOf(std::string_view caption) {
  // Stops one short of the end, so a trailing "&" marks nothing. "&&" is skipped as a pair: "&&&B"
  // gives B.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    size_t next = i + 1;
    long ch = rtl::DecodeUtf8(caption, next);
    return ch < 0 ? 0 : static_cast<char32_t>(ch);
  }
  return 0;
}

bool IsAccel(char32_t key, std::string_view caption) {
  char32_t accel = AcceleratorOf(caption);
  return accel != 0 && AsciiUpper(accel) == AsciiUpper(key);
}

}  // namespace vcl
