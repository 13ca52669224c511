/*
 * Small text conversions behind the static-style helpers of TCommonUtils.
 */
#include "common/common_utils.h"

#include "host/person_key.h"

#include "rtl/strings.h"

namespace common {

std::string TCommonUtils::NullToEmpty(std::string_view text) {
  return rtl::SameText(text, "null") ? "" : std::string(text);
}

std::string TCommonUtils::JoinWithUnderscore(std::initializer_list<std::string_view> texts) {
  std::string joined;
  for (std::string_view text : texts) {
    joined += '_';
    joined += text;
  }
  // Drops the leading "_": "_a_b" becomes "a_b". A lone "_" from one empty text is kept, and no
  // texts give "".
  return joined.size() > 1 ? joined.substr(1) : joined;
}

std::string TCommonUtils::TruncateText(std::string_view text, int n) {
  std::string kept = rtl::Copy(text, 1, n);
  // Both sizes are in bytes, which suffices to tell whether the prefix lost anything.
  return kept.size() < text.size() ? kept + "..." : kept;
}

std::string TCommonUtils::NormalizeIdNumber(std::string_view documentType, std::string_view number) {
  return host::NormalizeIdNumber(documentType, number);
}

}  // namespace common
