#include "carravel/transport/base64_decoder.h"

namespace carravel {

namespace {

constexpr char kPad = '=';
constexpr size_t kGroup = 4;

}  // namespace

bool TBase64::CharValue(char ch, uint8_t& value) {
  if (ch >= 'A' && ch <= 'Z') {
    value = static_cast<uint8_t>(ch - 'A');
  } else if (ch >= 'a' && ch <= 'z') {
    value = static_cast<uint8_t>(ch - 'a' + 26);
  } else if (ch >= '0' && ch <= '9') {
    value = static_cast<uint8_t>(ch - '0' + 52);
  } else if (ch == '+') {
    value = 62;
  } else if (ch == '/') {
    value = 63;
  } else {
    return false;
  }
  return true;
}

std::string TBase64::StripText(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  uint8_t value = 0;
  for (char ch : text) {
    if (ch == kPad || CharValue(ch, value)) kept += ch;
  }
  return kept;
}

Base64Result TBase64::Decode(std::string_view text, std::string& result) const {
  result.clear();
  std::string filtered;
  if (FilterInput) {
    filtered = StripText(text);
    text = filtered;
  }
  if (text.empty()) return kBase64Done;
  if (text.size() % kGroup != 0) return kBase64BadLength;
  result.reserve(text.size() / kGroup * 3);
  for (size_t start = 0; start < text.size(); start += kGroup) {
    const bool lastGroup = start + kGroup == text.size();
    const char c3 = text[start + 2];
    const char c4 = text[start + 3];
    uint8_t p = 0, q = 0, r = 0, s = 0;
    if (!CharValue(text[start], p) || !CharValue(text[start + 1], q)) return kBase64BadCharacter;
    result += static_cast<char>((p << 2) | (q >> 4));
    if (c3 == kPad) {
      if (!lastGroup) return kBase64EarlyPadding;
      return c4 == kPad ? kBase64Done : kBase64BadPadding;
    }
    if (!CharValue(c3, r)) return kBase64BadCharacter;
    result += static_cast<char>((q << 4) | (r >> 2));
    if (c4 == kPad) return lastGroup ? kBase64Done : kBase64EarlyPadding;
    if (!CharValue(c4, s)) return kBase64BadCharacter;
    result += static_cast<char>((r << 6) | s);
  }
  return kBase64Done;
}

}  // namespace carravel
