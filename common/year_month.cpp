/*
 * Checks, builds and shifts year texts by character position, counted from 1.
 */
#include "common/common_utils.h"

#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace common {

bool TCommonUtils::IsYearMonth(std::string_view text) {
  int number = 0;
  // In "2023-01" the parts are "2023", "-" and "01"; number only receives the parsed values, which
  // are not used.
  return rtl::Length(text) == 7 && rtl::TryStrToInt(rtl::Copy(text, 1, 4), number) && rtl::Copy(text, 5, 1) == "-" &&
         rtl::TryStrToInt(rtl::Copy(text, 6, 2), number);
}

std::string TCommonUtils::YyyymmToYearMonth(std::string_view yyyymm) {
  if (yyyymm.empty()) return "";
  return rtl::Copy(yyyymm, 1, 4) + "-" + rtl::Copy(yyyymm, 5, 2);
}

std::string TCommonUtils::ShiftYear(std::string_view year, int offset) {
  int value = 0;
  if (!rtl::TryStrToInt(year, value)) value = rtl::YearOf(rtl::Now());
  // The sum is made in 64 bits so that a large year and offset cannot overflow int; "2023" with -1
  // gives "2022".
  return rtl::IntToStr(int64_t{value} + offset);
}

}  // namespace common
