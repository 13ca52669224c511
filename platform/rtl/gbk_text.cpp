/*
 * Measures and cuts UTF-8 text by the bytes it would take in GBK, without converting the text
 * itself. One walk decodes each character, looks up its width and passes the running GBK offset to
 * a visitor; the public functions differ only in what their visitor does with it. Widths come from
 * a table that iconv fills once, on the first non-ASCII character, so plain ASCII text never needs
 * the converter.
 */
#include "rtl/gbk_text.h"

#include <iconv.h>

#include <array>
#include <cstdint>

#include "rtl/exception.h"
#include "rtl/gbk_user_defined.h"
#include "rtl/utf8.h"

namespace rtl {

namespace {

constexpr int kUnmappableWidth = 1;

// GBK widths of the Basic Multilingual Plane (0 where GBK has no form), probed once from the converter.
class GbkWidthTable {
public:
  GbkWidthTable() {
    iconv_t cd = iconv_open("CP936", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      throw Exception("no converter from UTF-8 to CP936");
    }
    for (char32_t code = 0; code < widths_.size(); ++code) {
      widths_[code] = code < 0x80 ? 1 : Probe(cd, code);
    }
    iconv_close(cd);
  }

  int Width(long code) const {
    // Characters past the table (U+10000 and up) and entries of 0 both end up as one byte.
    int width = code < static_cast<long>(widths_.size()) ? widths_[code] : 0;
    return width != 0 ? width : kUnmappableWidth;
  }

private:
  static uint8_t Probe(iconv_t cd, char32_t code) {
    // Surrogates are not characters and have no valid UTF-8 form, so they keep width 0.
    if (code >= 0xD800 && code <= 0xDFFF) {
      return 0;
    }
    std::string userDefined;
    if (AppendUserDefinedGbk(userDefined, code)) {
      return static_cast<uint8_t>(userDefined.size());
    }
    std::string utf8;
    AppendUtf8(utf8, code);
    char gbk[8];
    char* in = utf8.data();
    size_t inLeft = utf8.size();
    char* out = gbk;
    size_t outLeft = sizeof gbk;
    // Resets the conversion state, so that a character that failed cannot affect the next probe.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
      return 0;
    }
    return static_cast<uint8_t>(sizeof gbk - outLeft);
  }

  std::array<uint8_t, 0x10000> widths_{};
};

const GbkWidthTable& WidthTable() {
  static const GbkWidthTable table;
  return table;
}

// Calls visit(begin, end, gbkOffset, gbkWidth) for each character, in order, while visit returns true.
template <typename Visit>
void ForEachGbkChar(std::string_view utf8, Visit visit) {
  const GbkWidthTable* table = nullptr;
  int offset = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t begin = i;
    int width = 1;
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
    } else {
      long code = DecodeUtf8(utf8, i);
      if (code < 0) {
        throw EConvertError("invalid UTF-8 text at byte " + std::to_string(begin));
      }
      table = table != nullptr ? table : &WidthTable();
      width = table->Width(code);
    }
    if (!visit(begin, i, offset, width)) {
      return;
    }
    offset += width;
  }
}

}  // namespace

int GbkByteLength(std::string_view utf8) {
  int length = 0;
  ForEachGbkChar(utf8, [&](size_t, size_t, int, int width) {
    length += width;
    return true;
  });
  return length;
}

std::string CutAtGbkByteLimit(std::string_view utf8, int maxBytes) {
  size_t end = 0;
  ForEachGbkChar(utf8, [&](size_t, size_t charEnd, int offset, int width) {
    // With "a中b" and maxBytes 2, "a" ends at 1 but "中" would end at 3, so the walk stops and "a"
    // is the result. Malformed text after the stop raises nothing, because it is never decoded.
    if (offset + width > maxBytes) {
      return false;
    }
    end = charEnd;
    return true;
  });
  return std::string(utf8.substr(0, end));
}

std::string GbkCopy(std::string_view utf8, int byteIndex, int byteCount) {
  if (byteCount <= 0) {
    return {};
  }
  const long first = byteIndex > 1 ? byteIndex - 1L : 0L;  // 0-based
  const long last = first + byteCount;                       // exclusive
  size_t begin = std::string_view::npos;
  size_t end = 0;
  ForEachGbkChar(utf8, [&](size_t charBegin, size_t charEnd, int offset, int width) {
    if (offset + width > last) {
      return false;
    }
    // A character that starts before the range is passed over, not cut. For "中文" with byteIndex 2
    // and byteCount 3, first is 1 and last is 4: "中" starts at 0 and is left out, "文" covers 2 and
    // 3 and is taken.
    if (offset >= first) {
      begin = begin == std::string_view::npos ? charBegin : begin;
      end = charEnd;
    }
    return true;
  });
  return begin == std::string_view::npos ? std::string() : std::string(utf8.substr(begin, end - begin));
}

}  // namespace rtl
