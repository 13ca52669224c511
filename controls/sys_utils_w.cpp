/*
 * Handles NUL-terminated UTF-16 strings in blocks with a size prefix, opens files by framework
 * open modes, and cuts or replaces UTF-8 text by way of UTF-16. StrAllocW and StrDisposeW must be
 * used as a pair, because the pointer handed out is not the start of the allocation. Limits count
 * UTF-16 units, not bytes.
 */
#include "controls/sys_utils_w.h"

#include <cstring>
#include <limits>
#include <new>

#include "rtl/encoding.h"
#include "rtl/wide_case.h"
#include "win/error_text.h"
#include "win/file_io.h"
#include "win/path.h"

namespace controls {

namespace {

// The first maxUnits UTF-16 units of the text, never splitting a surrogate pair.
std::string FirstUnits(const std::string& text, size_t maxUnits) {
  std::u16string units = rtl::Utf8ToUtf16(text);
  if (units.size() <= maxUnits) return text;
  units.resize(maxUnits);
  // A high surrogate left at the end has lost its other half, so it goes too and the result can be
  // one unit shorter than the limit.
  if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
  return rtl::Utf16ToUtf8(units);
}

constexpr size_t kSizeField = sizeof(uint32_t);

}  // namespace

const char16_t* StrEndW(const char16_t* str) {
  while (*str != u'\0') ++str;
  return str;
}

size_t StrLenW(const char16_t* str) { return static_cast<size_t>(StrEndW(str) - str); }

char16_t* StrMoveW(char16_t* dest, const char16_t* source, size_t count) {
  std::memmove(dest, source, count * sizeof(char16_t));
  return dest;
}

char16_t* StrAllocW(size_t size) {
  // Keeps the byte size within the 32-bit prefix: the largest size allowed is 2147483645, which
  // gives 4294967294 bytes.
  if (size > (std::numeric_limits<uint32_t>::max() - kSizeField) / sizeof(char16_t)) throw std::bad_alloc();
  const auto bytes = static_cast<uint32_t>(size * sizeof(char16_t) + kSizeField);
  auto* block = static_cast<char*>(::operator new(bytes));
  std::memcpy(block, &bytes, kSizeField);
  return reinterpret_cast<char16_t*>(block + kSizeField);
}

char16_t* StrNewW(const char16_t* str) {
  if (str == nullptr) return nullptr;
  // Counts the NUL as well: "ab" needs 3 units and so a block of 3 * 2 + 4 = 10 bytes.
  const size_t size = StrLenW(str) + 1;
  return StrMoveW(StrAllocW(size), str, size);
}

void StrDisposeW(char16_t* str) {
  // Steps back over the size prefix to the address that operator new returned.
  if (str != nullptr) ::operator delete(reinterpret_cast<char*>(str) - kSizeField);
}

bool IsValidOpenModeW(uint16_t mode) { return (mode & 3u) != 3 && mode <= 79; }

win::HANDLE FileCreateW(const std::string& fileName) {
  return win::CreateFile(fileName, win::GENERIC_READ | win::GENERIC_WRITE, 0, nullptr, win::CREATE_ALWAYS,
                         win::FILE_ATTRIBUTE_NORMAL, 0);
}

win::HANDLE FileOpenW(const std::string& fileName, uint16_t mode) {
  // Must come before the table lookups: a valid mode has access 0 to 2 and sharing 0 to 4, which
  // are the tables' bounds. Mode 66 (0x42) gives access 2, read and write, and sharing 4, deny
  // none.
  if (!IsValidOpenModeW(mode)) return win::INVALID_HANDLE_VALUE;
  static constexpr win::DWORD kAccess[] = {win::GENERIC_READ, win::GENERIC_WRITE,
                                           win::GENERIC_READ | win::GENERIC_WRITE};
  // Compatible and exclusive share nothing; then deny write, deny read, deny none.
  static constexpr win::DWORD kShare[] = {0, 0, win::FILE_SHARE_READ, win::FILE_SHARE_WRITE,
                                          win::FILE_SHARE_READ | win::FILE_SHARE_WRITE};
  return win::CreateFile(fileName, kAccess[mode & 3u], kShare[(mode & 0xF0u) >> 4], nullptr, win::OPEN_EXISTING,
                         win::FILE_ATTRIBUTE_NORMAL, 0);
}

std::string SysErrorMessageW(win::DWORD code) {
  // Cut first and trimmed afterwards, so a full stop or blank that the cut leaves at the end is
  // removed as well.
  std::string text = FirstUnits(win::SystemErrorText(code), 256);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) < 33 || text.back() == '.')) text.pop_back();
  return text;
}

std::string ExpandFileNameW(const std::string& fileName) { return FirstUnits(win::ExpandFileName(fileName), 520); }

std::string WideStringReplace(std::string_view text, std::string_view oldPattern, std::string_view newPattern,
                              unsigned flags) {
  // An empty pattern would match at every position without moving from forward, so replacing all
  // would never end.
  if (oldPattern.empty()) return std::string(text);
  const std::u16string source = rtl::Utf8ToUtf16(text);
  const bool ignoreCase = (flags & rfIgnoreCaseW) != 0;
  // Upper-casing keeps each character's length, so a position found in the copy holds in the source.
  const std::u16string searched = ignoreCase ? rtl::WideUpperCase(source) : source;
  const std::u16string pattern =
      ignoreCase ? rtl::WideUpperCase(rtl::Utf8ToUtf16(oldPattern)) : rtl::Utf8ToUtf16(oldPattern);
  const std::u16string replacement = rtl::Utf8ToUtf16(newPattern);
  std::u16string out;
  size_t from = 0;
  for (size_t at; (at = searched.find(pattern, from)) != std::u16string::npos;) {
    // Copies from source, not from the upper-cased text, so the parts between matches keep their
    // case.
    out.append(source, from, at - from);
    out.append(replacement);
    // Continues behind the match, so matches never overlap: replacing every "aa" in "aaa" by "x"
    // gives "xa".
    from = at + pattern.size();
    if ((flags & rfReplaceAllW) == 0) break;
  }
  out.append(source, from);
  return rtl::Utf16ToUtf8(out);
}

}  // namespace controls
