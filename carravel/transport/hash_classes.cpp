/*
 * Maps a small numeric id to a table row describing one hash algorithm, and builds running hash
 * objects from that row. Callers look the row up with HashClassOfId, test it for null, and then
 * call Create, which goes through the row's own maker function. WipeBuffer overwrites working
 * memory, such as the HMAC pads, before it is released.
 */
#include <array>

#include "carravel/transport/hash.h"
#include "carravel/transport/md2_hash.h"
#include "carravel/transport/openssl_hash.h"

namespace carravel {

namespace {

using namespace std::string_view_literals;

constexpr uint8_t kIdBits = 0x7F;

// Rows are found by position, so row n must carry id n. HMACBuffer's pads allow for a block of at
// most 128 bytes and a digest of at most 64.
const std::array<THashClass, 8> kClasses = {{
    {0, 20, 64, "\x30\x21\x30\x09\x06\x05\x2b\x0e\x03\x02\x1a\x05\x00\x04\x14"sv, MakeOpenSslHash},
    {1, 16, 64, "\x30\x20\x30\x0c\x06\x08\x2a\x86\x48\x86\xf7\x0d\x02\x05\x05\x00\x04\x10"sv, MakeOpenSslHash},
    {2, 20, 64, "\x30\x21\x30\x09\x06\x05\x2b\x24\x03\x02\x01\x05\x00\x04\x14"sv, MakeOpenSslHash},
    {3, 32, 64, "\x30\x31\x30\x0d\x06\x09\x60\x86\x48\x01\x65\x03\x04\x02\x01\x05\x00\x04\x20"sv, MakeOpenSslHash},
    {4, 48, 128, "\x30\x41\x30\x0d\x06\x09\x60\x86\x48\x01\x65\x03\x04\x02\x02\x05\x00\x04\x30"sv, MakeOpenSslHash},
    {5, 64, 128, "\x30\x51\x30\x0d\x06\x09\x60\x86\x48\x01\x65\x03\x04\x02\x03\x05\x00\x04\x40"sv, MakeOpenSslHash},
    {6, 16, 16, "\x30\x20\x30\x0c\x06\x08\x2a\x86\x48\x86\xf7\x0d\x02\x02\x05\x00\x04\x10"sv, MakeMd2},
    {7, 28, 64, ""sv, MakeOpenSslHash},
}};

}  // namespace

std::unique_ptr<THash> THashClass::Create(const void* buffer, int64_t length) const {
  std::unique_ptr<THash> hash = make(*this);  // initialised by its constructor
  hash->Update(buffer, length);
  return hash;
}

const THashClass* HashClassOfId(uint8_t id) {
  // The top bit is ignored: 0x83 finds row 3, while 8 to 127 give null.
  const uint8_t index = id & kIdBits;
  return index < kClasses.size() ? &kClasses[index] : nullptr;
}

void WipeBuffer(void* buffer, int64_t length) {
  if (length <= 0) return;
  // Volatile stores, so that wiping memory about to be freed is not optimised away.
  auto* bytes = static_cast<volatile unsigned char*>(buffer);
  // Zero comes last, so the buffer ends up cleared.
  for (unsigned char fill : {0xFF, 0xAA, 0x55, 0x00}) {
    for (int64_t i = 0; i < length; ++i) bytes[i] = fill;
  }
}

}  // namespace carravel
