/*
 * Converts text between UTF-8 in memory and the encodings of text files. TextFileEncoding picks an
 * encoding from the byte order mark, and the caller hands it to DecodeText, which drops the mark
 * and converts the rest. EncodeText goes the other way and writes the mark where the encoding has
 * one. Text that does not fit the encoding raises EConvertError.
 */
#include "rtl/text_encoding.h"

#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace rtl {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// Removes one prefix at most. Bytes shorter than the prefix compare unequal and stay whole.
std::string_view WithoutPrefix(std::string_view bytes, std::string_view prefix) {
  if (bytes.substr(0, prefix.size()) == prefix) {
    bytes.remove_prefix(prefix.size());
  }
  return bytes;
}

std::string CheckedUtf8(std::string_view bytes) {
  if (!IsValidUtf8(bytes)) {
    throw EConvertError("invalid UTF-8 text");
  }
  return std::string(bytes);
}

std::string DecodeUtf16Le(std::string_view bytes) {
  if (bytes.size() % 2 != 0) {
    throw EConvertError("UTF-16 text of an odd number of bytes");
  }
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    // A plain char may be signed, and a byte such as 87 would then fill the high bits of the unit.
    // The low byte comes first: 2D 4E gives 4E2D.
    auto low = static_cast<unsigned char>(bytes[2 * i]);
    auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(low | (high << 8));
  }
  return Utf16ToUtf8(units);
}

std::string EncodeUtf16Le(std::string_view utf8) {
  std::u16string units = Utf8ToUtf16(utf8);
  // The mark is written even for empty text.
  std::string bytes(kUtf16LeBom);
  bytes.reserve(bytes.size() + units.size() * 2);
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace

// UTF-8 without a mark is reported as Gbk, so a caller that expects it must pass Utf8 to
// DecodeText itself.
TextEncoding TextFileEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) {
    return TextEncoding::Utf8Bom;
  }
  if (bytes.starts_with(kUtf16LeBom)) {
    return TextEncoding::Utf16Le;
  }
  return TextEncoding::Gbk;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    // The mark is optional for both, so they decode alike.
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
      return CheckedUtf8(WithoutPrefix(bytes, kUtf8Bom));
    case TextEncoding::Gbk:
      return GbkToUtf8(bytes);
    case TextEncoding::Utf16Le:
      return DecodeUtf16Le(WithoutPrefix(bytes, kUtf16LeBom));
  }
  throw EConvertError("unknown text encoding");
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return CheckedUtf8(utf8);
    case TextEncoding::Utf8Bom:
      // The text is expected without a mark; one already at its start would be kept as a character
      // after this one.
      return std::string(kUtf8Bom) + CheckedUtf8(utf8);
    case TextEncoding::Gbk:
      return Utf8ToGbk(utf8);
    case TextEncoding::Utf16Le:
      return EncodeUtf16Le(utf8);
  }
  throw EConvertError("unknown text encoding");
}

}  // namespace rtl
