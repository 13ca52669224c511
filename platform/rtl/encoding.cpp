#include "rtl/encoding.h"

#include <iconv.h>

#include <cerrno>

#include "rtl/exception.h"
#include "rtl/gbk_user_defined.h"
#include "rtl/number_text.h"
#include "rtl/utf8.h"

namespace rtl {

namespace {

using ErrorDescriber = std::string (*)(std::string_view input, size_t at);

// One converter per direction and thread: iconv_t keeps shift state and is not thread-safe.
class Converter {
public:
  Converter(const char* to, const char* from, ErrorDescriber describeError)
      : describeError_(describeError), cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw Exception(std::string("no converter from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Appends text[begin, end) converted; an error names its byte in the whole text. expectedOutPerIn
  // sizes the buffer; it grows if the text needs more.
  void Convert(std::string_view text, size_t begin, size_t end, size_t expectedOutPerIn, std::string& out) {
    if (begin == end) {
      return;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    const size_t start = out.size();
    out.resize(start + (end - begin) * expectedOutPerIn + 8);
    char* in = const_cast<char*>(text.data() + begin);
    size_t inLeft = end - begin;
    char* outPtr = out.data() + start;
    size_t outLeft = out.size() - start;
    while (inLeft > 0 && iconv(cd_, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      if (errno != E2BIG) {
        throw EConvertError(describeError_(text, end - inLeft));
      }
      size_t used = out.size() - outLeft;
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = out.size() - used;
    }
    out.resize(out.size() - outLeft);
  }

private:
  ErrorDescriber describeError_;
  iconv_t cd_;
};

std::string DescribeUtf8Error(std::string_view input, size_t at) {
  size_t next = at;
  long code = DecodeUtf8(input, next);
  if (code < 0) {
    return "invalid UTF-8 text at byte " + std::to_string(at);
  }
  return "character U+" + IntToHex(code, 4) + " at byte " + std::to_string(at) + " has no GBK form";
}

std::string DescribeGbkError(std::string_view, size_t at) {
  return "invalid GBK text at byte " + std::to_string(at);
}

Converter& Utf8ToGbkConverter() {
  thread_local Converter converter("CP936", "UTF-8", DescribeUtf8Error);
  return converter;
}

Converter& GbkToUtf8Converter() {
  thread_local Converter converter("UTF-8", "CP936", DescribeGbkError);
  return converter;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (DecodeUtf8(text, i) < 0) {
      return false;
    }
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    size_t at = i;
    long code = DecodeUtf8(utf8, i);
    if (code < 0) {
      throw EConvertError("invalid UTF-8 text at byte " + std::to_string(at));
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      throw EConvertError("unpaired surrogate in UTF-16 text at unit " + std::to_string(i));
    }
    AppendUtf8(out, unit);
  }
  return out;
}

// The private-use characters of GBK's user-defined areas (U+E000..U+E765) all start with this UTF-8 byte,
// which is never a continuation byte: only there must the text be decoded before the converter sees it.
constexpr char kUserDefinedUtf8Lead = '\xEE';

// GBK never takes more bytes than UTF-8. UTF-8 takes at most twice the bytes of GBK, except for the euro
// sign (one byte in GBK, three in UTF-8): the buffer grows in that rare case. The user-defined areas,
// which the converter does not know, are mapped here (gbk_user_defined.h); malformed text is left to the
// converter, which names its byte.
std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  size_t converted = 0;
  for (size_t at = utf8.find(kUserDefinedUtf8Lead); at != std::string_view::npos;
       at = utf8.find(kUserDefinedUtf8Lead, at + 1)) {
    size_t next = at;
    const long code = DecodeUtf8(utf8, next);
    std::string userDefined;
    if (code < 0 || !AppendUserDefinedGbk(userDefined, static_cast<char32_t>(code))) {
      continue;
    }
    Utf8ToGbkConverter().Convert(utf8, converted, at, 1, out);
    out += userDefined;
    converted = next;
  }
  Utf8ToGbkConverter().Convert(utf8, converted, utf8.size(), 1, out);
  return out;
}

std::string Utf8ToGbkLossy(std::string_view utf8) {
  try {
    return Utf8ToGbk(utf8);
  } catch (const EConvertError&) {
  }
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8CharLength(utf8, i);
    try {
      out += Utf8ToGbk(utf8.substr(i, length));
    } catch (const EConvertError&) {
      out += '?';
    }
    i += length;
  }
  return out;
}

// Lead bytes of GBK's user-defined areas (A1-A7, AA-AF, F8-FE): other double-byte codes go to the
// converter without a look-up.
constexpr bool IsUserDefinedGbkLead(unsigned char lead) {
  return (lead >= 0xA1 && lead <= 0xA7) || (lead >= 0xAA && lead <= 0xAF) || (lead >= 0xF8 && lead <= 0xFE);
}

std::string GbkToUtf8(std::string_view gbk) {
  std::string out;
  size_t converted = 0;
  size_t i = 0;
  while (i < gbk.size()) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x81 || lead == 0xFF || i + 1 == gbk.size()) {
      ++i;
      continue;
    }
    if (IsUserDefinedGbkLead(lead)) {
      const char32_t userDefined = UserDefinedGbkToPrivateUse(lead, static_cast<unsigned char>(gbk[i + 1]));
      if (userDefined != 0) {
        GbkToUtf8Converter().Convert(gbk, converted, i, 2, out);
        AppendUtf8(out, userDefined);
        converted = i + 2;
      }
    }
    i += 2;
  }
  GbkToUtf8Converter().Convert(gbk, converted, gbk.size(), 2, out);
  return out;
}

}  // namespace rtl
