#include "host/stored_text.h"

#include "host/base64.h"
#include "host/salted_cipher.h"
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
  return Base64Encode(EncryptSalted(text, key));
}

std::string UnscrambleStoredText(std::string_view scrambled, std::string_view key) {
  std::string text = DecryptSalted(Base64Decode(scrambled), key);
  CheckLimit(text);
  return text;
}

}  // namespace host
