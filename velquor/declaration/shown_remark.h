#pragma once
// A remark as the declaration grids show it: cut to 1000 GBK bytes without splitting a character, "..."
// added. The item grids cut a remark above 1000 GBK bytes, the records list one above 1000 characters.

#include <string>

#include "common/mbcs_text.h"
#include "rtl/utf8.h"

namespace velquor {

inline constexpr int kMaxShownRemarkBytes = 1000;

inline std::string ShownRemark(const std::string& remark) {
  const std::string cut = common::LeftStrMbcs(remark, kMaxShownRemarkBytes);
  return cut.size() < remark.size() ? cut + "..." : remark;
}

inline constexpr size_t kMaxShownRecordRemarkCharacters = 1000;

// The records list: a remark of more than 1000 characters is cut to 1000 GBK bytes.
inline std::string ShownRecordRemark(const std::string& remark) {
  size_t characters = 0;
  for (size_t i = 0; i < remark.size() && characters <= kMaxShownRecordRemarkCharacters;
       i += rtl::Utf8CharLength(remark, i)) {
    ++characters;
  }
  if (characters <= kMaxShownRecordRemarkCharacters) return remark;
  return common::LeftStrMbcs(remark, kMaxShownRemarkBytes) + "...";
}

}  // namespace velquor
