#pragma once
// AES-128 in CBC mode with an all-zero initialisation vector, the gateway's body cipher. The key comes
// as Base64 text; its bytes, cut or zero-filled to 16, are the key.

#include <array>
#include <string>
#include <string_view>

namespace carravel {

using AesKey = std::array<unsigned char, 16>;

AesKey AesKeyFromText(std::string_view base64KeyText);

// PKCS #7 padded (a whole block of 16 when the length is already a multiple of 16), then enciphered.
std::string AesEncrypt(std::string_view plain, const AesKey& key);
// Whole blocks deciphered with the padding left in place; another length raises rtl::EConvertError
// "Invalid buffer size for decryption".
std::string AesDecrypt(std::string_view cipher, const AesKey& key);

}  // namespace carravel
