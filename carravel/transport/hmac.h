#pragma once
// HMAC (RFC 2104) over the hash family of hash.h, as the gateway signature uses it: HMACString(3, secret,
// 32, text) is HMAC-SHA-256. A key longer than the hash's HMAC block is replaced by its digest; a key of
// exactly the block's length is used as it is. The result has exactly outLen bytes: the first outLen
// bytes of the HMAC value, or the whole value followed by zeros when outLen is longer; "" for an outLen
// of 0 or less. An id without a class raises rtl::Exception "Algorithm not supported". Key, message and
// result are byte strings; the working pads are wiped on every exit.

#include <cstdint>
#include <string>
#include <string_view>

namespace carravel {

std::string HMACString(uint8_t id, std::string_view key, int32_t outLen, std::string_view message);

void HMACBuffer(const void* key, int64_t keyLen, const void* message, int64_t messageLen, uint8_t id, void* out,
                int32_t outLen);

}  // namespace carravel
