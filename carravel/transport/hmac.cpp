/*
 * Computes an HMAC in two passes over one hash object, which Init restarts for each pass.
 * HMACBuffer does the work in two stack pads, and HMACString sizes a string for the result and
 * passes its storage on.
 */
#include "carravel/transport/hmac.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "carravel/transport/hash.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

constexpr uint8_t kInnerFill = 0x36;
constexpr uint8_t kOuterFill = 0x5C;

// A pad that is wiped however the HMAC ends.
template <size_t N>
struct WipedPad {
  std::array<uint8_t, N> bytes{};
  ~WipedPad() { WipeBuffer(bytes.data(), N); }
};

}  // namespace

void HMACBuffer(const void* key, int64_t keyLen, const void* message, int64_t messageLen, uint8_t id, void* out,
                int32_t outLen) {
  const THashClass* hashClass = HashClassOfId(id);
  if (hashClass == nullptr) throw rtl::Exception("Algorithm not supported");
  WipedPad<128> inner;
  // Holds the outer key block followed by the inner digest, at most 128 + 64 = 192 bytes.
  WipedPad<192> outer;
  const std::unique_ptr<THash> hash = hashClass->Create();
  const auto block = static_cast<size_t>(hashClass->hmacBlockSize);
  const auto digestSize = static_cast<size_t>(hashClass->digestSize);

  // With id 3 a 64-byte key is copied as it is, while a 65-byte key becomes 32 digest bytes. The
  // rest of the block keeps the pad's initial zeros.
  if (keyLen > static_cast<int64_t>(block)) {
    hash->Init();
    hash->Update(key, keyLen);
    hash->Final(inner.bytes.data());
  } else if (keyLen > 0) {
    std::memcpy(inner.bytes.data(), key, static_cast<size_t>(keyLen));
  }
  for (size_t i = 0; i < block; ++i) {
    // The outer pad takes the same key bytes (or the key's digest).
    outer.bytes[i] = inner.bytes[i] ^ kOuterFill;
    // Must follow the outer pad's line, because it overwrites the key bytes read there.
    inner.bytes[i] ^= kInnerFill;
  }
  hash->Init();
  hash->Update(inner.bytes.data(), static_cast<int64_t>(block));
  hash->Update(message, messageLen);
  // Placed right behind the outer key block, so the second pass hashes one contiguous run.
  hash->Final(outer.bytes.data() + block);

  hash->Init();
  hash->Update(outer.bytes.data(), static_cast<int64_t>(block + digestSize));
  hash->Final(outer.bytes.data());

  if (outLen <= 0) return;
  auto* result = static_cast<uint8_t*>(out);
  const size_t wanted = static_cast<size_t>(outLen);
  if (wanted < digestSize) {
    std::memcpy(result, outer.bytes.data(), wanted);
  } else {
    // With id 3 and outLen 40, 32 digest bytes are followed by 8 zeros.
    std::memset(result, 0, wanted);
    std::memcpy(result, outer.bytes.data(), digestSize);
  }
}

std::string HMACString(uint8_t id, std::string_view key, int32_t outLen, std::string_view message) {
  // A negative outLen is raised to 0 before the cast, which would otherwise yield a huge size.
  std::string result(static_cast<size_t>(std::max<int32_t>(outLen, 0)), '\0');
  HMACBuffer(key.data(), static_cast<int64_t>(key.size()), message.data(), static_cast<int64_t>(message.size()), id,
             result.data(), outLen);
  return result;
}

}  // namespace carravel
