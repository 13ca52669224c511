/*
 * Turns raw speed and time figures into short display texts, with a placeholder for negative,
 * unknown values.
 */
#include "ostrane/appsetup/download_figures.h"

#include "rtl/format.h"

namespace ostrane::appsetup {

std::string FormatSpeedText(int64_t bytesPerSecond) {
  if (bytesPerSecond < 0) return "--";
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(bytesPerSecond);
  size_t unit = 0;
  // Exactly 1024 stays "1024.00B", while 1536 gives "1.50KB"; PB is the last unit, however large
  // the value.
  while (value > 1024 && unit + 1 < std::size(kUnits)) {
    value /= 1024;
    ++unit;
  }
  return rtl::Format("%.2f%s", {value, kUnits[unit]});
}

std::string FormatRemainTimeText(int64_t milliseconds) {
  if (milliseconds < 0) return "--:--:--";
  const int64_t seconds = milliseconds / 1000;
  const int64_t days = seconds / 86400;
  if (days > 999) return "大于999天...";
  if (days >= 1) return std::to_string(days) + "天 ";
  // Less than a day is left here: 3725000 ms is 3725 seconds, shown as "01:02:05".
  return rtl::Format("%.2d:%.2d:%.2d", {static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                                        static_cast<int>(seconds % 60)});
}

}  // namespace ostrane::appsetup
