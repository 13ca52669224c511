#pragma once
// How much a declaration item's remark weighs: the tax authority's field holds 255 units, where a byte of
// the GBK text outside the printable ASCII range (below the blank or above "~") counts 1.5 and any other
// byte 1. So 85 Chinese characters or 255 letters, digits and signs fit.

#include <string_view>

namespace velquor {

inline constexpr double kMaxRemarkWeight = 255.0;

double RemarkWeight(std::string_view utf8);
bool RemarkFits(std::string_view utf8);

}  // namespace velquor
