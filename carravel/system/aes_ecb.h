#pragma once
// AES-128 in electronic-codebook mode with PKCS#7 padding (a full block of padding when the length is a
// multiple of 16), as the online-consultation page expects its parameter.

#include <string>
#include <string_view>

namespace carravel {

// key: its first 16 bytes, padded with zero bytes when shorter. rtl::Exception when the cipher fails.
std::string Aes128EcbEncrypt(std::string_view plain, std::string_view key);

}  // namespace carravel
