#pragma once
// A 128-bit globally unique identifier with the layout of the original's TGUID. Interface identifiers are
// compile-time constants parsed from their registry text: a malformed literal fails to compile.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hex digits of either case; nothing else is accepted.
  static constexpr std::optional<Guid> TryParse(std::string_view text);
  // As TryParse; malformed text raises EConvertError (or fails to compile in a constant expression).
  static constexpr Guid Parse(std::string_view text);
  // A random (version 4) GUID from the system's cryptographic random source.
  static Guid Create();

  // Upper-case hex with braces, the form TryParse reads.
  std::string ToString() const;
  constexpr bool IsNull() const { return *this == Guid{}; }

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

inline constexpr Guid kNullGuid{};

namespace guid_detail {

[[noreturn]] void ThrowInvalidGuid(std::string_view text);

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at text[pos]; nullopt when any is not a hex digit.
constexpr std::optional<uint32_t> ReadHex(std::string_view text, size_t pos, size_t digits) {
  uint32_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    int digit = HexDigit(text[pos + i]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

}  // namespace guid_detail

constexpr std::optional<Guid> Guid::TryParse(std::string_view text) {
  using guid_detail::ReadHex;
  constexpr size_t kLength = 38;
  if (text.size() != kLength || text[0] != '{' || text[kLength - 1] != '}' || text[9] != '-' ||
      text[14] != '-' || text[19] != '-' || text[24] != '-') {
    return std::nullopt;
  }
  auto d1 = ReadHex(text, 1, 8);
  auto d2 = ReadHex(text, 10, 4);
  auto d3 = ReadHex(text, 15, 4);
  if (!d1 || !d2 || !d3) return std::nullopt;
  Guid guid;
  guid.data1 = *d1;
  guid.data2 = static_cast<uint16_t>(*d2);
  guid.data3 = static_cast<uint16_t>(*d3);
  // data4: two bytes before the last dash, six after it.
  constexpr size_t kBytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (size_t i = 0; i < 8; ++i) {
    auto byte = ReadHex(text, kBytePositions[i], 2);
    if (!byte) return std::nullopt;
    guid.data4[i] = static_cast<uint8_t>(*byte);
  }
  return guid;
}

constexpr Guid Guid::Parse(std::string_view text) {
  auto guid = TryParse(text);
  if (!guid) guid_detail::ThrowInvalidGuid(text);
  return *guid;
}

}  // namespace rtl

template <>
struct std::hash<rtl::Guid> {
  size_t operator()(const rtl::Guid& guid) const noexcept;
};
