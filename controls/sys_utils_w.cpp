#include "controls/sys_utils_w.h"

#include "rtl/encoding.h"
#include "rtl/strings.h"
#include "win/error_text.h"
#include "win/path.h"

namespace controls {

namespace {

// The first maxUnits UTF-16 units of the text, never splitting a surrogate pair.
std::string FirstUnits(const std::string& text, size_t maxUnits) {
  std::u16string units = rtl::Utf8ToUtf16(text);
  if (units.size() <= maxUnits) return text;
  units.resize(maxUnits);
  if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
  return rtl::Utf16ToUtf8(units);
}

}  // namespace

std::string SysErrorMessageW(win::DWORD code) {
  std::string text = FirstUnits(win::SystemErrorText(code), 256);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) < 33 || text.back() == '.')) text.pop_back();
  return text;
}

std::string ExpandFileNameW(const std::string& fileName) { return FirstUnits(win::ExpandFileName(fileName), 520); }

std::string WideStringReplace(std::string_view text, std::string_view oldPattern, std::string_view newPattern,
                              unsigned flags) {
  auto rtlFlags = rtl::ReplaceFirst;
  if (flags & rfReplaceAllW) rtlFlags = rtlFlags | rtl::ReplaceAll;
  if (flags & rfIgnoreCaseW) rtlFlags = rtlFlags | rtl::IgnoreCase;
  return rtl::StringReplace(text, oldPattern, newPattern, rtlFlags);
}

}  // namespace controls
