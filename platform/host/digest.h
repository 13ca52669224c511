#pragma once
// SHA-256 (FIPS 180-4) of bytes, through OpenSSL.

#include <string>
#include <string_view>

namespace host {

std::string Sha256(std::string_view bytes);     // the 32 digest bytes
std::string Sha256Hex(std::string_view bytes);  // 64 upper-case hex digits

}  // namespace host
