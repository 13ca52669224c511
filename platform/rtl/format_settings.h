#pragma once
// Locale-like settings used by Format, FormatFloat, FormatDateTime and the date and number parsers.

#include <array>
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
  // Names for "mmm", "mmmm", "ddd" and "dddd"; the week starts on Sunday.
  std::array<std::string, 12> shortMonthNames = {"一月", "二月", "三月", "四月", "五月", "六月",
                                                 "七月", "八月", "九月", "十月", "十一月", "十二月"};
  std::array<std::string, 12> longMonthNames = {"一月", "二月", "三月", "四月", "五月", "六月",
                                                "七月", "八月", "九月", "十月", "十一月", "十二月"};
  std::array<std::string, 7> shortDayNames = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  std::array<std::string, 7> longDayNames = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  // Money, numbered as the Windows locale numbers its patterns ("$" the symbol, "1" the amount):
  // currencyFormat 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $";
  // negCurrFormat 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $",
  // 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
  std::string currencyString = "¥";
  int currencyFormat = 0;
  int negCurrFormat = 2;
  int currencyDecimals = 2;
};

// The process's default settings (those of a Chinese-language Windows): "yyyy-MM-dd", "hh:nn:ss".
const FormatSettings& DefaultFormatSettings();

}  // namespace rtl
