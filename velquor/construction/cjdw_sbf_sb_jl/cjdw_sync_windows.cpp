/*
 * Steps through a date range with date arithmetic while the loop condition and the cap compare
 * strings, which follows date order only for zero-padded yyyy-mm-dd text.
 */
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_sync_windows.h"

#include "common/text_to_date_time.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"

namespace velquor {

namespace {

constexpr char kDateFormat[] = "yyyy-mm-dd";

bool TryDate(const std::string& text, rtl::TDateTime& date) {
  try {
    date = common::TextToDate(text);
    return true;
  } catch (const rtl::Exception&) {
    return false;
  }
}

}  // namespace

std::vector<SyncWindow> SyncWindows(const std::string& start, const std::string& end) {
  std::vector<SyncWindow> windows;
  rtl::TDateTime from = 0, to = 0;
  if (!TryDate(start, from) || !TryDate(end, to) || from > to) return windows;
  std::string windowStart = start;
  while (windowStart <= end) {
    rtl::TDateTime windowFrom = 0;
    if (!TryDate(windowStart, windowFrom)) break;
    // From 2020-02-29 one year on is clamped to 2021-02-28, and less a day the window ends on
    // 2021-02-27.
    const rtl::TDateTime uncapped = rtl::IncDay(rtl::IncYear(windowFrom, 1), -1);
    const std::string uncappedText = rtl::FormatDateTime(kDateFormat, uncapped);
    windows.push_back({windowStart, uncappedText > end ? end : uncappedText});
    // Advancing from the uncapped end puts the next start past the range end once a window was
    // capped, which ends the loop.
    windowStart = rtl::FormatDateTime(kDateFormat, rtl::IncDay(uncapped, 1));
  }
  return windows;
}

}  // namespace velquor
