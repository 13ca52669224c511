#pragma once
// The Data Encryption Standard (FIPS 46) on 64-bit blocks, electronic codebook, with the text interface
// of the file cipher: a block is four UTF-16 code units, the first one's bits the most significant, so a
// block of bytes b0..b7 is the code units b0b1, b2b3, b4b5, b6b7 and enciphers exactly as standard DES
// enciphers those eight bytes.
//
// The key is a text: cut to 8 code units or padded on the right with "?" to 8; its 64 bits are the low
// bytes of the code units, so a key of ASCII letters is simply its first 8 bytes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The 16 round keys (48 bits each, right-aligned) of one DES key.
class TSubKey {
public:
  explicit TSubKey(uint64_t key);
  uint64_t Round(int round) const { return keys_[static_cast<size_t>(round)]; }

private:
  std::array<uint64_t, 16> keys_{};
};

class TDes {
public:
  static constexpr size_t kBlockUnits = 4;

  explicit TDes(std::u16string_view keyText);
  // keyText in UTF-8; malformed UTF-8 raises rtl::EConvertError.
  explicit TDes(std::string_view keyText);

  // Four code units in, four out; another length raises rtl::EConvertError.
  std::u16string Encrypt(std::u16string_view block) const;
  std::u16string Decrypt(std::u16string_view block) const;

  uint64_t EncryptBlock(uint64_t block) const;
  uint64_t DecryptBlock(uint64_t block) const;

  // The 64 key bits of a key text, as described above.
  static uint64_t KeyBits(std::u16string_view keyText);

  static uint64_t UnitsToBlock(std::u16string_view units);
  static std::u16string BlockToUnits(uint64_t block);

private:
  uint64_t Crypt(uint64_t block, bool decrypt) const;

  TSubKey subKey_;
};

}  // namespace common
