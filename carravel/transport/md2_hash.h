#pragma once
// MD2 of RFC 1319, with the checksum step of the RFC's reference code and errata (each checksum byte is
// XORed with S[...], not replaced by it). Block and HMAC block: 16 bytes.

#include <array>
#include <cstdint>
#include <memory>

#include "carravel/transport/hash.h"

namespace carravel {

class TMD2 final : public THash {
public:
  explicit TMD2(const THashClass& hashClass);
  ~TMD2() override;

  std::string DigestString() const override;
  void ClearState() override;
  void SetInitialValues() override;
  void Update(const void* buffer, int64_t length) override;
  void Final(void* dest) override;

  // Runs the 16 bytes waiting in the block part of the work area into the state and the checksum.
  void Compress();

private:
  static constexpr size_t kBlock = 16;

  size_t pending_ = 0;                        // bytes waiting in the block part, 0..15
  std::array<uint8_t, kBlock> checksum_{};
  std::array<uint8_t, 3 * kBlock> work_{};   // state, block, scratch; the digest is the state
};

std::unique_ptr<THash> MakeMd2(const THashClass& hashClass);

}  // namespace carravel
