/*
 * Wraps rtl's Base64 decoding, translating its fault into the plug-in's result code. Decode
 * optionally filters the text, decodes into a buffer sized in advance and trims that buffer to the
 * bytes produced, also after a fault.
 */
#include "carravel/transport/base64_decoder.h"

#include "rtl/base64.h"

namespace carravel {

namespace {

Base64Result ResultOf(rtl::Base64Fault fault) {
  switch (fault) {
    case rtl::Base64Fault::kNone: return kBase64Done;
    case rtl::Base64Fault::kBadCharacter: return kBase64BadCharacter;
    case rtl::Base64Fault::kBadLength: return kBase64BadLength;
    case rtl::Base64Fault::kEarlyPadding: return kBase64EarlyPadding;
    case rtl::Base64Fault::kBadPadding: return kBase64BadPadding;
  }
  return kBase64BadCharacter;
}

}  // namespace

Base64Result TBase64::Decode(std::string_view text, std::string& result) const {
  std::string filtered;
  if (FilterInput) {
    filtered = StripText(text);
    // The view now points into filtered, which is declared outside this block so that it lives
    // until decoding ends.
    text = filtered;
  }
  // Four characters yield at most three bytes: "QQ==" reserves 3, and the resize below keeps 1.
  result.assign(text.size() / 4 * 3, '\0');
  const rtl::Base64Decoded decoded = rtl::Base64DecodeTo(text, result.data());
  result.resize(decoded.size);
  return ResultOf(decoded.fault);
}

// The ranges follow each other, so 'b' gives 1 + 26 = 27; value stays untouched when the result is
// false.
bool TBase64::CharValue(char ch, uint8_t& value) {
  if (ch >= 'A' && ch <= 'Z') {
    value = static_cast<uint8_t>(ch - 'A');
  } else if (ch >= 'a' && ch <= 'z') {
    value = static_cast<uint8_t>(ch - 'a' + 26);
  } else if (ch >= '0' && ch <= '9') {
    value = static_cast<uint8_t>(ch - '0' + 52);
  } else if (ch == '+' || ch == '/') {
    value = ch == '+' ? 62 : 63;
  } else {
    return false;
  }
  return true;
}

std::string TBase64::StripText(std::string_view text) { return rtl::Base64Skipped(text, rtl::Base64Skip::kForeign); }

}  // namespace carravel
