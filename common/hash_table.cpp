/*
 * Computes the two hashes that pick a key's bucket, using lookup tables built at compile time.
 * Both hashes get their bytes from ForSampledBytes, so long keys that differ only in skipped bytes
 * share a bucket and are told apart there.
 */
#include "common/hash_table.h"

#include <array>

namespace common {

namespace {

constexpr std::array<uint32_t, 256> MakeCrc32Table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t value = i << 24;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
    table[i] = value;
  }
  return table;
}

constexpr std::array<uint8_t, 256> MakeCrc8Table() {
  std::array<uint8_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x80u) ? ((value << 1) ^ 0x07u) & 0xFFu : (value << 1) & 0xFFu;
    table[i] = static_cast<uint8_t>(value);
  }
  return table;
}

constexpr auto kCrc32Table = MakeCrc32Table();
constexpr auto kCrc8Table = MakeCrc8Table();

// Every byte of a key shorter than 32 bytes; of a longer key, about 32 evenly spaced ones.
template <typename Step>
void ForSampledBytes(std::string_view bytes, Step step) {
  const size_t length = bytes.size();
  if (length < 32) {
    for (char c : bytes) step(static_cast<uint8_t>(c));
    return;
  }
  // A key of 100 bytes has stride 4 and gives positions 0, 4 and so on to 96, 25 bytes in all.
  const size_t stride = length / 32 + 1;
  for (size_t position = 0; position < length - 1; position += stride) {
    step(static_cast<uint8_t>(bytes[position]));
  }
}

}  // namespace

uint32_t SampledCrc32(std::string_view bytes) {
  uint32_t h = 0xFFFFFFFFu;
  auto feed = [&h](uint8_t b) { h = kCrc32Table[h >> 24] ^ (h << 8) ^ b; };
  ForSampledBytes(bytes, feed);
  constexpr uint32_t kSeed = 0;
  // feed puts each byte in at the low end of h, and it reaches the table index only four steps
  // later. These four zero bytes push the key's last bytes through.
  for (int shift = 24; shift >= 0; shift -= 8) feed(static_cast<uint8_t>(kSeed >> shift));
  return h;
}

uint8_t SampledCrc8(std::string_view bytes) {
  uint8_t c = 0;
  ForSampledBytes(bytes, [&c](uint8_t b) { c = kCrc8Table[c ^ b]; });
  return c;
}

}  // namespace common
