#pragma once
// The byte codings of the gateway's bodies, each on its own: AES-128-CBC with an all-zero initialisation
// vector and PKCS #7 padding, and gzip (RFC 1952) with a cap on what it unpacks to. Base64 and the digests
// of the Authorization header are rtl's.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

using AesKey128 = std::array<unsigned char, 16>;

// The key of a Base64 key text: its bytes, cut or zero-filled to 16.
AesKey128 AesKeyFromBase64(std::string_view keyText);

std::string AesEncrypt(std::string_view plain, const AesKey128& key);
// nullopt for a length that is no whole number of blocks or a padding that does not check.
std::optional<std::string> AesDecrypt(std::string_view cipher, const AesKey128& key);

// Outside data may unpack to at most this much.
constexpr size_t kGunzipCap = 64u << 20;

std::string Gzip(std::string_view bytes);
// nullopt when the bytes are no complete gzip member or unpack to more than the cap.
std::optional<std::string> Gunzip(std::string_view bytes, size_t cap = kGunzipCap);

}  // namespace gateway
