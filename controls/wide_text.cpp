/*
 * Orders UTF-8 texts as their UTF-16 code units would sort, and converts between UTF-8 and
 * UTF-16LE bytes. The comparison works on the UTF-8 directly and decodes just the first differing
 * character of both texts.
 */
#include "controls/wide_text.h"

#include <algorithm>

#include "rtl/encoding.h"
#include "rtl/utf8.h"

namespace controls {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A code point's weight in UTF-16 order: its first code unit, and for characters above U+FFFF the rest.
char32_t Utf16Weight(char32_t code) { return code >= 0x10000 ? 0xD800 + ((code - 0x10000) >> 10) : code; }

// The code point at text[i]; a malformed byte stands for itself.
long CodeAt(std::string_view text, size_t i) {
  const size_t at = i;
  const long code = rtl::DecodeUtf8(text, i);
  return code < 0 ? static_cast<unsigned char>(text[at]) : code;
}

}  // namespace

int CompareUtf16Order(std::string_view a, std::string_view b) {
  size_t i = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  auto continues = [](std::string_view s, size_t k) {
    return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
  };
  while (i > 0 && (continues(a, i) || continues(b, i))) --i;  // to the start of the differing character
  // One text is a prefix of the other, or they are equal: "ab" against "abc" gives 0 - 1 = -1, so
  // the shorter sorts first.
  if (i == a.size() || i == b.size()) return (i == a.size() ? 0 : 1) - (i == b.size() ? 0 : 1);
  const long codeA = CodeAt(a, i);
  const long codeB = CodeAt(b, i);
  const char32_t weightA = Utf16Weight(static_cast<char32_t>(codeA));
  const char32_t weightB = Utf16Weight(static_cast<char32_t>(codeB));
  if (weightA != weightB) return weightA < weightB ? -1 : 1;
  // Equal weights with different codes mean a shared lead surrogate, as with U+1F600 and U+1F601
  // (both D83D); the code order is then the trail order.
  return codeA < codeB ? -1 : (codeA > codeB ? 1 : 0);
}

std::string DecodeUtf16Le(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  const size_t units = bytes.size() / 2;
  auto unit = [&](size_t i) -> char32_t {
    return static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  };
  for (size_t i = 0; i < units; ++i) {
    char32_t code = unit(i);
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600, and ++i consumes the trail unit. After a
    // lone lead, the next unit is still decoded by itself.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(++i) - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacement;
    }
    rtl::AppendUtf8(out, code);
  }
  if (bytes.size() % 2 != 0) rtl::AppendUtf8(out, kReplacement);
  return out;
}

std::string EncodeUtf16Le(std::string_view utf8) {
  const std::u16string units = rtl::Utf8ToUtf16(utf8);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    // Low byte first by arithmetic, so the result does not depend on the machine's byte order:
    // U+20AC becomes AC 20.
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

}  // namespace controls
