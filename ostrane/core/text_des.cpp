/*
 * Deciphers sealed texts and makes the digest and padding texts of the same module. DesDecryptText
 * builds a TFileDES for a single call, while a TFileDES kept by its caller remembers a key that
 * failed.
 */
#include "ostrane/core/text_des.h"

#include "common/des.h"
#include "common/file_des.h"
#include "rtl/digest.h"
#include "rtl/exception.h"
#include "rtl/hex.h"
#include "rtl/strings.h"

namespace ostrane {

bool TFileDES::Decrypt(std::string_view cipher, std::string& plain) {
  if (!valid_ || mode_ != kDecrypt) return false;
  try {
    // Assigned after the whole cipher text is done, so a throw from the key leaves plain as it
    // was.
    plain = common::DesCipherBytes(cipher, common::TDes(key_), common::DesFileMode::Decrypt);
    return true;
  } catch (const rtl::EConvertError&) {
    valid_ = false;
    return false;
  }
}

bool DesDecryptText(std::string_view cipher, const std::string& key, std::string& plain) {
  TFileDES des(key, TFileDES::kDecrypt);
  return des.Decrypt(cipher, plain);
}

std::string Md5OfText(std::string_view bytes) { return rtl::Md5(bytes); }

std::string Md5Hex(std::string_view digest) { return rtl::UpperCase(rtl::HexLower(digest)); }

std::string PadText(std::string_view text, std::string_view fill, size_t length, bool append) {
  const std::string_view filler = fill.empty() ? std::string_view(" ") : fill;
  std::string result(text.substr(0, length));
  std::string padding;
  while (result.size() + padding.size() < length) padding += filler;
  // The text was cut to length first, so this subtraction cannot go below zero. "x" with "ab" to
  // 4: padding grows to "abab", is cut to 3, and the result is "xaba".
  padding.resize(length - result.size());
  return append ? result + padding : padding + result;
}

}  // namespace ostrane
