#pragma once
// The hash family that signs gateway requests, named only by its numeric id (HashClassOfId):
//
//   id  algorithm    digest bytes  HMAC block bytes  PKCS #1 DigestInfo prefix
//   0   SHA-1        20            64                15 bytes
//   1   MD5          16            64                18
//   2   RIPEMD-160   20            64                15
//   3   SHA-256      32            64                19
//   4   SHA-384      48            128               19
//   5   SHA-512      64            128               19
//   6   MD2          16            16                18
//   7   SHA-224      28            64                none
//
// Only the low seven bits of an id count (131 is SHA-256). MD2 is written here (RFC 1319); the others
// come from OpenSSL. A hash object is used as Init, Update..., Final; Final ends the message and the next
// one starts with Init. Destroying an object wipes its state.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace carravel {

class THash;

// What the family answers about an algorithm without an instance: its id and sizes.
struct THashClass {
  uint8_t algorithmId;
  int digestSize;
  int hmacBlockSize;
  std::string_view digestInfoPrefix;  // DER prefix of PKCS #1 (RFC 8017, 9.2 note 1); empty where none
  std::unique_ptr<THash> (*make)(const THashClass& hashClass);

  // A new object, initialised and holding the bytes given (none for nullptr or a length of 0 or less).
  std::unique_ptr<THash> Create(const void* buffer = nullptr, int64_t length = 0) const;
};

class THash {
public:
  virtual ~THash() = default;
  THash(const THash&) = delete;
  THash& operator=(const THash&) = delete;

  // The digest of the last message ended by Final (DigestSize bytes; zeros before the first).
  virtual std::string DigestString() const = 0;
  // Forgets the message and wipes the state and the pending bytes.
  virtual void ClearState() = 0;
  // Loads the algorithm's starting state.
  virtual void SetInitialValues() = 0;
  // Absorbs length bytes (nothing for a length of 0 or less).
  virtual void Update(const void* buffer, int64_t length) = 0;
  // Pads and ends the message; its DigestSize digest bytes go to dest unless dest is nullptr.
  virtual void Final(void* dest) = 0;

  void Init() {
    ClearState();
    SetInitialValues();
  }

  const THashClass& Class() const { return class_; }
  uint8_t AlgorithmId() const { return class_.algorithmId; }
  int DigestSize() const { return class_.digestSize; }
  std::string_view DigestInfoPrefix() const { return class_.digestInfoPrefix; }
  int DigestInfoLength() const { return static_cast<int>(class_.digestInfoPrefix.size()); }

protected:
  explicit THash(const THashClass& hashClass) : class_(hashClass) {}

private:
  const THashClass& class_;
};

// The class for an id (its low seven bits), or nullptr.
const THashClass* HashClassOfId(uint8_t id);

// Overwrites length bytes with 0xFF, 0xAA, 0x55 and finally 0x00; nothing for a length of 0 or less.
void WipeBuffer(void* buffer, int64_t length);

}  // namespace carravel
