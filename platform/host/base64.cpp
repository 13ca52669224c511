/*
 * Converts between bytes and base64 text with OpenSSL's block functions, sizing each buffer
 * beforehand and trimming it to the real length afterwards.
 */
#include "host/base64.h"

#include <openssl/evp.h>

#include "rtl/exception.h"

namespace host {

std::string Base64Encode(std::string_view bytes) {
  // Each started group of 3 bytes takes 4 characters: 4 bytes need 4 * ((4 + 2) / 3) = 8.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(written));
  return text;
}

std::string Base64Decode(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t') compact += c;
  }
  // Tested after the blanks are gone, so wrapped text passes; empty text passes too and gives no
  // bytes.
  if (compact.size() % 4 != 0) throw rtl::EConvertError("Invalid base64 text: wrong length");
  std::string bytes(compact.size() / 4 * 3, '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
  if (written < 0) throw rtl::EConvertError("Invalid base64 text");
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t padding = 0;
  if (!compact.empty() && compact.back() == '=') ++padding;
  if (compact.size() > 1 && compact[compact.size() - 2] == '=') ++padding;
  // "TQ==" decodes to 3 bytes, 2 of them padding, which leaves the single byte "M".
  bytes.resize(static_cast<size_t>(written) - padding);
  return bytes;
}

}  // namespace host
