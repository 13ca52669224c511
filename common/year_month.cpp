#include "common/year_month.h"

#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace common {

bool IsYearMonth(std::string_view text) {
  int number = 0;
  return rtl::Length(text) == 7 && rtl::TryStrToInt(rtl::Copy(text, 1, 4), number) && rtl::Copy(text, 5, 1) == "-" &&
         rtl::TryStrToInt(rtl::Copy(text, 6, 2), number);
}

std::string YyyymmToYearMonth(std::string_view yyyymm) {
  if (yyyymm.empty()) return "";
  return rtl::Copy(yyyymm, 1, 4) + "-" + rtl::Copy(yyyymm, 5, 2);
}

std::string ShiftYear(std::string_view year, int offset) {
  int value = 0;
  if (!rtl::TryStrToInt(year, value)) value = rtl::YearOf(rtl::Now());
  return rtl::IntToStr(int64_t{value} + offset);
}

}  // namespace common
