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

// The number of "=" at the end of a text whose length is a positive multiple of 4.
size_t Padding(std::string_view text) { return text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0; }

// The decoded length of text, or npos when its length cannot be Base64.
size_t DecodedSize(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::string_view::npos;
  return text.size() / 4 * 3 - Padding(text);
}

// Decodes text to out, which may be text's own first byte: each group of 4 is read before its 3 bytes
// are written, and they never reach the next group. False at a character outside the alphabet.
bool DecodeTo(std::string_view text, char* out) {
  const size_t padding = Padding(text);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      const bool isPadding = last && k >= 4 - padding;
      const int8_t value = isPadding ? 0 : kDecode[static_cast<uint8_t>(text[i + k])];
      if (value == kInvalid) return false;
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    const size_t count = last ? 3 - padding : 3;
    for (size_t k = 0; k < count; ++k) *out++ = static_cast<char>(group >> (16 - 8 * k));
  }
  return true;
}

}  // namespace

// Whole groups go straight to out; only the last group looks at padding.
char* Base64EncodeTo(std::string_view bytes, char* out) {
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t whole = bytes.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3, out += 4) {
    const uint32_t group = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    out[0] = kAlphabet[group >> 18];
    out[1] = kAlphabet[(group >> 12) & 0x3F];
    out[2] = kAlphabet[(group >> 6) & 0x3F];
    out[3] = kAlphabet[group & 0x3F];
  }
  const size_t rest = bytes.size() - whole;
  if (rest > 0) {
    const uint32_t group = (uint32_t{in[whole]} << 16) | (rest == 2 ? uint32_t{in[whole + 1]} << 8 : 0u);
    out[0] = kAlphabet[group >> 18];
    out[1] = kAlphabet[(group >> 12) & 0x3F];
    out[2] = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    out[3] = '=';
    out += 4;
  }
  return out;
}

std::string Base64EncodeStr(std::string_view bytes) {
  std::string out(Base64EncodedSize(bytes.size()), '\0');
  Base64EncodeTo(bytes, out.data());
  return out;
}

std::string Base64DecodeStr(std::string_view text) {
  const size_t size = DecodedSize(text);
  if (size == std::string_view::npos) return "";
  std::string out(size, '\0');
  if (!DecodeTo(text, out.data())) return "";
  return out;
}

void Base64DecodeInPlace(std::string& text) {
  const size_t size = DecodedSize(text);
  if (size == std::string_view::npos || !DecodeTo(text, text.data())) {
    text.clear();
    return;
  }
  text.resize(size);
}

}  // namespace common
