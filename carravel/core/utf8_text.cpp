/*
 * Rebuilds a text as well-formed UTF-8, then cuts its trailing zeros; both conversions take these
 * same two steps.
 */
#include "carravel/core/utf8_text.h"

#include "rtl/utf8.h"

namespace carravel {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string WithoutTrailingZeros(std::string text) {
  size_t end = text.find_last_not_of('\0');
  // An empty or all-zero text gives npos and becomes empty.
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

std::string WellFormed(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    size_t start = i;
    long code = rtl::DecodeUtf8(utf8, i);
    if (code < 0) {
      rtl::AppendUtf8(out, kReplacementCharacter);
      // Resuming one byte after the start keeps any valid characters that follow the bad byte.
      i = start + 1;
    } else {
      out.append(utf8.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace

std::string UTF8ToWide(std::string_view utf8) { return WithoutTrailingZeros(WellFormed(utf8)); }

std::string WideToUTF8(std::string_view wide) { return WithoutTrailingZeros(WellFormed(wide)); }

}  // namespace carravel
