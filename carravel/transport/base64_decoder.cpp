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
    filtered = rtl::Base64Skipped(text, rtl::Base64Skip::kForeign);
    text = filtered;
  }
  result.assign(text.size() / 4 * 3, '\0');
  const rtl::Base64Decoded decoded = rtl::Base64DecodeTo(text, result.data());
  result.resize(decoded.size);
  return ResultOf(decoded.fault);
}

}  // namespace carravel
