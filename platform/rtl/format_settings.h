#pragma once
// Locale-like settings used by Format, FormatFloat, FormatDateTime and the date and number parsers.

#include <string>

namespace rtl {

struct FormatSettings {
  char decimalSeparator = '.';
  char thousandSeparator = ',';
  char dateSeparator = '-';
  char timeSeparator = ':';
  std::string shortDateFormat = "yyyy-MM-dd";
  std::string longDateFormat = "yyyy'年'M'月'd'日'";
  std::string shortTimeFormat = "hh:nn";
  std::string longTimeFormat = "hh:nn:ss";
  std::string timeAMString = "上午";
  std::string timePMString = "下午";
  int twoDigitYearCenturyWindow = 50;
};

// The process's default settings (those of a Chinese-language Windows): "yyyy-MM-dd", "hh:nn:ss".
const FormatSettings& DefaultFormatSettings();

}  // namespace rtl
