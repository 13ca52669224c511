#include "common/base64.h"

#include <array>
#include <cstdint>

namespace common {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(kInvalid);
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr auto kDecode = MakeDecodeTable();

}  // namespace

// Whole groups go straight into the sized result; only the last group looks at padding.
std::string Base64EncodeStr(std::string_view bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '\0');
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t whole = bytes.size() / 3 * 3;
  char* write = out.data();
  for (size_t i = 0; i < whole; i += 3, write += 4) {
    const uint32_t group = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    write[0] = kAlphabet[group >> 18];
    write[1] = kAlphabet[(group >> 12) & 0x3F];
    write[2] = kAlphabet[(group >> 6) & 0x3F];
    write[3] = kAlphabet[group & 0x3F];
  }
  const size_t rest = bytes.size() - whole;
  if (rest > 0) {
    const uint32_t group = (uint32_t{in[whole]} << 16) | (rest == 2 ? uint32_t{in[whole + 1]} << 8 : 0u);
    write[0] = kAlphabet[group >> 18];
    write[1] = kAlphabet[(group >> 12) & 0x3F];
    write[2] = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    write[3] = '=';
  }
  return out;
}

std::string Base64DecodeStr(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return "";
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::string out(text.size() / 4 * 3 - padding, '\0');
  char* write = out.data();
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      const bool isPadding = last && k >= 4 - padding;
      const int8_t value = isPadding ? 0 : kDecode[static_cast<uint8_t>(text[i + k])];
      if (value == kInvalid) return "";
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    const size_t count = last ? 3 - padding : 3;
    for (size_t k = 0; k < count; ++k) *write++ = static_cast<char>(group >> (16 - 8 * k));
  }
  return out;
}

}  // namespace common
