/*
 * Turns bytes into Base64 text and back through tables built at compile time. Encoding looks up 12
 * bits at a time and pads the last group where bytes are missing. Decoding drops unwanted
 * characters first if asked, checks the length, then takes groups of four: full groups in one
 * step, the last group and those with a character outside the alphabet through DecodeGroup. The
 * string functions size the buffers and leave the work to Base64EncodeTo and Base64DecodeTo, which
 * write through a bare pointer without checking its room.
 */
#include "rtl/base64.h"

#include <array>

namespace rtl {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr size_t kGroup = 4;
constexpr int8_t kInvalid = -1;

// Inverts kAlphabet. Whatever is not in it, '=' included, maps to -1, so padding has to be told
// apart by the character itself.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(kInvalid);
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr auto kDecode = MakeDecodeTable();

int8_t ValueOf(char c) { return kDecode[static_cast<uint8_t>(c)]; }

// Every 12 bits of input as its two characters, so that a group of 3 bytes takes two look-ups.
using CharPair = std::array<char, 2>;
constexpr std::array<CharPair, 4096> MakePairTable() {
  std::array<CharPair, 4096> table{};
  // The upper 6 bits pick the first character, the lower 6 the second: entry 65 is "BB".
  for (size_t i = 0; i < table.size(); ++i) table[i] = {kAlphabet[i >> 6], kAlphabet[i & 0x3F]};
  return table;
}

constexpr auto kPairs = MakePairTable();

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsSkipped(char c, Base64Skip skip) {
  switch (skip) {
    case Base64Skip::kNothing: return false;
    case Base64Skip::kBlanks: return IsWhitespace(c);
    // '=' stays, so that DecodeGroup still sees the padding and the length remains a multiple of
    // 4.
    case Base64Skip::kForeign: return c != kPad && ValueOf(c) == kInvalid;
  }
  return false;
}

// Decodes one group of 4 to out; the byte count written goes to size.
Base64Fault DecodeGroup(const char* group, bool last, char* out, size_t& size) {
  const int8_t p = ValueOf(group[0]);
  const int8_t q = ValueOf(group[1]);
  if (p == kInvalid || q == kInvalid) return Base64Fault::kBadCharacter;
  const char c3 = group[2];
  const char c4 = group[3];
  out[size++] = static_cast<char>((p << 2) | (q >> 4));
  if (c3 == kPad) {
    if (!last) return Base64Fault::kEarlyPadding;
    return c4 == kPad ? Base64Fault::kNone : Base64Fault::kBadPadding;
  }
  const int8_t r = ValueOf(c3);
  if (r == kInvalid) return Base64Fault::kBadCharacter;
  out[size++] = static_cast<char>((q << 4) | (r >> 2));
  if (c4 == kPad) return last ? Base64Fault::kNone : Base64Fault::kEarlyPadding;
  const int8_t s = ValueOf(c4);
  if (s == kInvalid) return Base64Fault::kBadCharacter;
  out[size++] = static_cast<char>((r << 6) | s);
  return Base64Fault::kNone;
}

}  // namespace

// Whole groups go straight to out; only the last group looks at padding.
char* Base64EncodeTo(std::string_view bytes, char* out) {
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t whole = bytes.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3, out += 4) {
    // "Man" gives 0x4D616E, looked up as 0x4D6 ("TW") and 0x16E ("Fu").
    const uint32_t group = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    const CharPair& high = kPairs[group >> 12];
    const CharPair& low = kPairs[group & 0xFFF];
    out[0] = high[0];
    out[1] = high[1];
    out[2] = low[0];
    out[3] = low[1];
  }
  const size_t rest = bytes.size() - whole;
  if (rest > 0) {
    // Missing bytes count as zero bits: a lone 'M' (0x4D) gives 0x4D0000, whose first two values
    // are 19 and 16, hence "TQ==".
    const uint32_t group = (uint32_t{in[whole]} << 16) | (rest == 2 ? uint32_t{in[whole + 1]} << 8 : 0u);
    out[0] = kAlphabet[group >> 18];
    out[1] = kAlphabet[(group >> 12) & 0x3F];
    out[2] = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : kPad;
    out[3] = kPad;
    out += 4;
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out(Base64EncodedSize(bytes.size()), '\0');
  Base64EncodeTo(bytes, out.data());
  return out;
}

std::string Base64EncodeLines(std::string_view bytes, size_t lineLength) {
  const std::string flat = Base64Encode(bytes);
  std::string lines;
  // lineLength must not be 0, or at would stand still. The last line may be shorter, and empty
  // input gives no line.
  for (size_t at = 0; at < flat.size(); at += lineLength) lines.append(flat, at, lineLength) += '\n';
  return lines;
}

Base64Decoded Base64DecodeTo(std::string_view text, char* out) {
  Base64Decoded decoded{Base64Fault::kNone, 0};
  if (text.size() % kGroup != 0) {
    decoded.fault = Base64Fault::kBadLength;
    return decoded;
  }
  for (size_t start = 0; start < text.size() && decoded.fault == Base64Fault::kNone; start += kGroup) {
    const char* group = text.data() + start;
    const bool last = start + kGroup == text.size();
    // A group of four letters decodes in one step; padding and faults take the careful way.
    const int32_t p = ValueOf(group[0]), q = ValueOf(group[1]), r = ValueOf(group[2]), s = ValueOf(group[3]);
    // The OR is negative as soon as one value is -1, so a single test catches '=' and foreign
    // characters alike.
    if (last || (p | q | r | s) < 0) {
      decoded.fault = DecodeGroup(group, last, out, decoded.size);
      continue;
    }
    const uint32_t bits = static_cast<uint32_t>(p << 18 | q << 12 | r << 6 | s);
    // All four characters are already read into p to s, so out may overlap this group.
    out[decoded.size] = static_cast<char>(bits >> 16);
    out[decoded.size + 1] = static_cast<char>(bits >> 8);
    out[decoded.size + 2] = static_cast<char>(bits);
    decoded.size += 3;
  }
  return decoded;
}

std::string Base64Skipped(std::string_view text, Base64Skip skip) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (!IsSkipped(c, skip)) kept += c;
  }
  return kept;
}

std::optional<std::string> Base64Decode(std::string_view text, Base64Skip skip) {
  std::string kept;
  if (skip != Base64Skip::kNothing) {
    // text becomes a view of kept, which therefore has to outlive the decoding.
    kept = Base64Skipped(text, skip);
    text = kept;
  }
  // An upper bound that the resize below trims: "TQ==" reserves 3 bytes and yields 1.
  std::string bytes(text.size() / kGroup * 3, '\0');
  const Base64Decoded decoded = Base64DecodeTo(text, bytes.data());
  if (decoded.fault != Base64Fault::kNone) return std::nullopt;
  bytes.resize(decoded.size);
  return bytes;
}

void Base64DecodeInPlace(std::string& text) {
  // Group n is read from offset 4n and written at 3n, so the output does not overtake the input.
  const Base64Decoded decoded = Base64DecodeTo(text, text.data());
  text.resize(decoded.fault == Base64Fault::kNone ? decoded.size : 0);
}

}  // namespace rtl
