#pragma once
// Password-based encryption in the format of `openssl enc -aes-256-cbc -pbkdf2 -md sha256` (iteration
// count 10000), so that the files and texts the host keeps can be made and checked with the openssl
// command as well as with tools/m7prep:
//   "Salted__" (8 bytes) | salt (8 random bytes) | AES-256-CBC ciphertext, PKCS#7 padded,
// with key (32 bytes) and IV (16 bytes) the first 48 bytes of PBKDF2-HMAC-SHA256(password, salt, 10000).

#include <string>
#include <string_view>

namespace host {

std::string EncryptSalted(std::string_view plain, std::string_view password);
// A text not in the format, or a wrong password (the padding does not check), raises rtl::EConvertError.
std::string DecryptSalted(std::string_view sealed, std::string_view password);

}  // namespace host
