#pragma once
// The byte codings of the gateway's bodies, each on its own: standard Base64 (strict), AES-128-CBC with an
// all-zero initialisation vector and PKCS #7 padding, gzip (RFC 1952) with a cap on what it unpacks to,
// and the SHA-256 and HMAC-SHA-256 of the Authorization header.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

using AesKey128 = std::array<unsigned char, 16>;

// The key of a Base64 key text: its bytes, cut or zero-filled to 16.
AesKey128 AesKeyFromBase64(std::string_view keyText);

std::string Base64Encode(std::string_view bytes);
// nullopt unless the text is standard Base64 with its padding and no other character.
std::optional<std::string> Base64Decode(std::string_view text);

std::string AesEncrypt(std::string_view plain, const AesKey128& key);
// nullopt for a length that is no whole number of blocks or a padding that does not check.
std::optional<std::string> AesDecrypt(std::string_view cipher, const AesKey128& key);

// Outside data may unpack to at most this much.
constexpr size_t kGunzipCap = 64u << 20;

std::string Gzip(std::string_view bytes);
// nullopt when the bytes are no complete gzip member or unpack to more than the cap.
std::optional<std::string> Gunzip(std::string_view bytes, size_t cap = kGunzipCap);

// Two hex digits a byte.
std::string HexText(std::string_view bytes, bool upperCase);
// The 32 bytes of SHA-256.
std::string Sha256(std::string_view bytes);
// 64 upper-case hex digits.
std::string Sha256UpperHex(std::string_view bytes);
// The 32 bytes of HMAC-SHA-256.
std::string HmacSha256(std::string_view key, std::string_view text);

}  // namespace gateway
