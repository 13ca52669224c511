/*
 * Builds the first and last day of a month as text.
 */
#include "velquor/core/month_bounds.h"

#include "rtl/date_time.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace velquor {

std::string FirstDayOfMonth(const std::string& month) { return month + "-01"; }

std::string LastDayOfMonth(const std::string& month) {
  int year = 0;
  int monthNo = 0;
  rtl::TDateTime first = 0;
  // Copy counts from 1: "2024-02" gives "2024" and "02", the month has 29 days, and the result is
  // "2024-02-29".
  if (!rtl::TryStrToInt(rtl::Copy(month, 1, 4), year) ||
      !rtl::TryStrToInt(rtl::Copy(month, 6, 2), monthNo) || !rtl::TryEncodeDate(year, monthNo, 1, first)) {
    return month;
  }
  return month + "-" + std::to_string(rtl::DaysInMonth(first));
}

}  // namespace velquor
