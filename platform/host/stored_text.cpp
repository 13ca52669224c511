#include "host/stored_text.h"

#include <optional>

#include "host/salted_cipher.h"
#include "rtl/base64.h"
#include "rtl/exception.h"

namespace host {

namespace {

void CheckLimit(std::string_view text) {
  if (text.size() > kShortStringLimit) {
    throw rtl::EConvertError("A stored text holds at most " + std::to_string(kShortStringLimit) + " bytes");
  }
}

}  // namespace

std::string ScrambleStoredText(std::string_view text, std::string_view key) {
  CheckLimit(text);
  return rtl::Base64Encode(EncryptSalted(text, key));
}

std::string UnscrambleStoredText(std::string_view scrambled, std::string_view key) {
  const std::optional<std::string> sealed = rtl::Base64Decode(scrambled, rtl::Base64Skip::kBlanks);
  if (!sealed) throw rtl::EConvertError("Invalid base64 text");
  std::string text = DecryptSalted(*sealed, key);
  CheckLimit(text);
  return text;
}

}  // namespace host
