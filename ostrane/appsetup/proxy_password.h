#pragma once
// The proxy password of the settings file: AES-128 in ECB mode under the configured key (its bytes,
// zero-filled to 16), written as hexadecimal text; the padding is dropped after deciphering.

#include <string>

namespace ostrane::appsetup {

// "" for an empty text. Raises rtl::EConvertError for a text that is not hexadecimal or not whole
// 16-byte blocks.
std::string DecipherProxyPassword(const std::string& hexText, const std::string& key);

}  // namespace ostrane::appsetup
