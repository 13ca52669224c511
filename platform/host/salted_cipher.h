#pragma once
// Password-based authenticated encryption for the files and texts the host keeps: the bytes of
//   openssl enc -aes-256-cbc -pbkdf2 -md sha256 (iteration count 10000)
// followed by an HMAC-SHA256 tag over them, so that a wrong password or a changed byte is always refused
// (a padding check alone lets about one wrong password in 256 through):
//   "Salted__" (8 bytes) | salt (8 random bytes) | AES-256-CBC ciphertext, PKCS#7 padded | tag (32 bytes)
// PBKDF2-HMAC-SHA256(password, salt, 10000) gives 80 bytes: the AES key (32), the IV (16) - the 48 bytes
// that openssl enc takes - and the HMAC key (32). The openssl command checks and opens a sealed file
// (platform/host/tests/openssl_sealed.sh seals and opens with it alone):
//   mac=$(openssl kdf -keylen 80 -kdfopt digest:SHA256 -kdfopt pass:KEY -kdfopt hexsalt:SALT_HEX
//         -kdfopt iter:10000 -binary PBKDF2 | tail -c 32 | od -An -tx1 | tr -d ' \n')
//   head -c -32 SEALED | openssl dgst -sha256 -mac HMAC -macopt hexkey:$mac     (equals the tag)
//   head -c -32 SEALED | openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -pass pass:KEY

#include <string>
#include <string_view>

namespace host {

std::string EncryptSalted(std::string_view plain, std::string_view password);
// A text not in the format, a wrong password or changed bytes (the tag does not check) raise
// rtl::EConvertError.
std::string DecryptSalted(std::string_view sealed, std::string_view password);

}  // namespace host
