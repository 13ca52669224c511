/*
 * Weighs a remark by its GBK bytes: two bytes above 126 add 3.0, but a second byte within 64 to
 * 126 makes it 2.5.
 */
#include "velquor/declaration/remark_weight.h"

#include "rtl/encoding.h"

namespace velquor {

double RemarkWeight(std::string_view utf8) {
  double weight = 0;
  for (unsigned char byte : rtl::Utf8ToGbkLossy(utf8)) weight += (byte < 32 || byte > 126) ? 1.5 : 1.0;
  return weight;
}

bool RemarkFits(std::string_view utf8) { return RemarkWeight(utf8) <= kMaxRemarkWeight; }

}  // namespace velquor
