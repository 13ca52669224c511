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
// The replacement of the sequence at `at` that the converter refused, moving at past it; empty when the
// sequence is no character of ours either.
using Substitute = std::string (*)(std::string_view input, size_t& at);

// One converter per direction and thread: iconv_t keeps shift state and is not thread-safe.
class Converter {
public:
  Converter(const char* to, const char* from, Substitute substitute, ErrorDescriber describeError)
      : substitute_(substitute), describeError_(describeError), cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw Exception(std::string("no converter from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole text converted in one pass: the converter stops only at a sequence it refuses, which is
  // substituted or names its byte. expectedOutPerIn sizes the result; it grows if the text needs more.
  std::string Convert(std::string_view text, size_t expectedOutPerIn) {
    std::string out(text.size() * expectedOutPerIn + 8, '\0');
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    size_t used = 0;
    while (inLeft > 0) {
      char* outPtr = out.data() + used;
      size_t outLeft = out.size() - used;
      const size_t result = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      used = out.size() - outLeft;
      if (result != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      size_t at = text.size() - inLeft;
      const std::string replacement = substitute_(text, at);
      if (replacement.empty()) throw EConvertError(describeError_(text, text.size() - inLeft));
      if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
      replacement.copy(out.data() + used, replacement.size());
      used += replacement.size();
      in = const_cast<char*>(text.data() + at);
      inLeft = text.size() - at;
    }
    out.resize(used);
    return out;
  }

private:
  Substitute substitute_;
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

// The converter knows no user-defined area (gbk_user_defined.h): it refuses their characters in both
// directions, and only there are they mapped here, so that well-formed text costs no scan of its own.
std::string UserDefinedGbk(std::string_view utf8, size_t& at) {
  size_t next = at;
  const long code = DecodeUtf8(utf8, next);
  std::string gbk;
  if (code >= 0 && AppendUserDefinedGbk(gbk, static_cast<char32_t>(code))) at = next;
  return gbk;
}

std::string UserDefinedUtf8(std::string_view gbk, size_t& at) {
  std::string utf8;
  if (at + 1 >= gbk.size()) return utf8;
  const char32_t code =
      UserDefinedGbkToPrivateUse(static_cast<unsigned char>(gbk[at]), static_cast<unsigned char>(gbk[at + 1]));
  if (code == 0) return utf8;
  AppendUtf8(utf8, code);
  at += 2;
  return utf8;
}

// The main thread's statics are destroyed after its own objects, the kept converters among them, and may
// still convert (a log line written as an owner goes): from then on each call makes a converter of its own.
// Plain data, readable to the thread's very end.
thread_local bool keptConvertersGone = false;

class KeptConverter : public Converter {
public:
  using Converter::Converter;
  ~KeptConverter() { keptConvertersGone = true; }
};

// A direction of conversion and how much room its output takes per input byte.
struct Direction {
  const char* to;
  const char* from;
  Substitute substitute;
  ErrorDescriber describeError;
  size_t outPerIn;
};

constexpr Direction kToGbk{"CP936", "UTF-8", UserDefinedGbk, DescribeUtf8Error, 1};  // GBK is never longer
constexpr Direction kToUtf8{"UTF-8", "CP936", UserDefinedUtf8, DescribeGbkError, 2};

template <const Direction& D>
std::string ConvertOnThread(std::string_view text) {
  if (keptConvertersGone) return Converter(D.to, D.from, D.substitute, D.describeError).Convert(text, D.outPerIn);
  thread_local KeptConverter converter(D.to, D.from, D.substitute, D.describeError);
  return converter.Convert(text, D.outPerIn);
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

std::string Utf8ToGbk(std::string_view utf8) { return ConvertOnThread<kToGbk>(utf8); }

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

// UTF-8 takes at most twice the bytes of GBK, except for the euro sign (one byte in GBK, three in
// UTF-8): the result grows in that rare case.
std::string GbkToUtf8(std::string_view gbk) { return ConvertOnThread<kToUtf8>(gbk); }

}  // namespace rtl
