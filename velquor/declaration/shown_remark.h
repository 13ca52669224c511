#pragma once
// A remark as the declaration grids show it: above 1000 GBK bytes cut without splitting a character,
// "..." added.

#include <string>

#include "common/mbcs_text.h"

namespace velquor {

inline constexpr int kMaxShownRemarkBytes = 1000;

inline std::string ShownRemark(const std::string& remark) {
  const std::string cut = common::LeftStrMbcs(remark, kMaxShownRemarkBytes);
  return cut.size() < remark.size() ? cut + "..." : remark;
}

}  // namespace velquor
