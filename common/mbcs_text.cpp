/*
 * Hands the cut to the GBK helper and adds no rule.
 */
#include "common/mbcs_text.h"

#include "rtl/gbk_text.h"

namespace common {

std::string LeftStrMbcs(std::string_view text, int n) { return rtl::CutAtGbkByteLimit(text, n); }

}  // namespace common
