#pragma once
// The inverse of Carravel's DES string and file cipher (carravel/transport/crypto/des_crypt_file.h): plain bytes
// into the stored form, the upper-case hexadecimal MD5 of the ciphertext followed by the ciphertext.

#include <string>
#include <string_view>

namespace m7prep {

// Whole 8-byte blocks DES-enciphered (ECB) under the key text (UTF-8); a last block of 1 to 7 bytes as it is.
std::string DesStoredForm(std::string_view plain, const std::string& keyText);

}  // namespace m7prep
