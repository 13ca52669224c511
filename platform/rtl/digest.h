#pragma once
// One-shot digests of byte strings through OpenSSL: MD5 (RFC 1321), SHA-1 and SHA-256 (FIPS 180-4), and
// HMAC-SHA-256 (RFC 2104). Each gives the raw digest bytes; HexLower/HexUpper (hex.h) give their text.

#include <string>
#include <string_view>

namespace rtl {

std::string Md5(std::string_view bytes);     // 16 bytes
std::string Sha1(std::string_view bytes);    // 20 bytes
std::string Sha256(std::string_view bytes);  // 32 bytes
std::string HmacSha256(std::string_view key, std::string_view text);  // 32 bytes
// SHA-256 of a file's content, read in pieces; false when the file cannot be read.
bool Sha256OfFile(const std::string& fileName, std::string& digest);

}  // namespace rtl
