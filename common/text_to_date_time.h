#pragma once
// Tolerant reading of dates typed or received in many shapes: "2024-01-05", "20240105", "2024/1/5",
// "2024.01.05", "2024年1月5日 10:20:30". A text that is no date after all attempts is logged and raises
// rtl::EConvertError.

#include <string>

#include "rtl/date_time.h"

namespace common {

rtl::TDateTime TextToDateTime(const std::string& text);
// The same value as TextToDateTime (not cut to the date or the time part).
rtl::TDateTime TextToDate(const std::string& text);
rtl::TDateTime TextToTime(const std::string& text);

// The text as TextToDateTime reads it on its second attempt: a text of 8 GBK bytes without "-", "/" or "."
// becomes bytes 1-4 "-" 5-6 "-" 7-8; any other text is trimmed and has ".", "/", "年" and "月" turned into
// "-" and "日" removed. Of either result only digits, ":", blanks and the first two "-" are kept.
std::string CleanDateText(const std::string& text);

}  // namespace common
