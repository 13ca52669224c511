/*
 * Reads dates, times or both from text, under the separators, date order and marker strings of the
 * given settings. A Scanner walks the text once; ScanDate and ScanTime pull numbers and separators
 * from it, then return the answer of TryEncodeDate or TryEncodeTime on the collected fields. A
 * scan that fails may leave its Scanner part way through the text, so another reading needs a new
 * one. The Try functions do the parsing, and the throwing and defaulting forms wrap them, adding
 * only what happens on failure.
 */
#include "rtl/date_time_parse.h"

#include <string_view>

#include "rtl/ascii_name.h"
#include "rtl/clock.h"
#include "rtl/exception.h"

namespace rtl {

namespace {

enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

// Only the first y, m or d counts, in either case: "dd/mm/yyyy" is day first, whatever follows.
DateOrder DateOrderOf(const std::string& shortDateFormat) {
  for (char c : shortDateFormat) {
    switch (c) {
      case 'y': case 'Y': return DateOrder::kYearMonthDay;
      case 'm': case 'M': return DateOrder::kMonthDayYear;
      case 'd': case 'D': return DateOrder::kDayMonthYear;
      default: break;
    }
  }
  return DateOrder::kMonthDayYear;
}

// digits counts the characters read, leading zeros included, so FullYear can tell "05" (two
// digits) from "0005" (four), though both have the value 5.
struct Number {
  int value = 0;
  int digits = 0;
};

// Reads the text left to right; every Scan... skips the blanks before what it reads and moves on
// only when it succeeds.
class Scanner {
public:
  // Keeps a view, not a copy: the text must outlive the scanner.
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }

  // Up to four significant digits: digits stop being taken once the value reaches 1000.
  bool ScanNumber(Number& number) {
    SkipBlanks();
    size_t end = pos_;
    int value = 0;
    // The limit also keeps value from overflowing, as the largest result is 9999. Leading zeros do
    // not count towards it: "00026" is taken whole, as 26 with five digits.
    while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9' && value < 1000) {
      value = value * 10 + (text_[end] - '0');
      ++end;
    }
    if (end == pos_) return false;
    number = {value, static_cast<int>(end - pos_)};
    pos_ = end;
    return true;
  }

  bool ScanChar(char c) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // Case-insensitive for ASCII letters; an empty symbol never matches.
  bool ScanString(std::string_view symbol) {
    SkipBlanks();
    if (symbol.empty() || text_.size() - pos_ < symbol.size()) return false;
    for (size_t k = 0; k < symbol.size(); ++k) {
      if (AsciiUpper(text_[pos_ + k]) != AsciiUpper(symbol[k])) return false;
    }
    pos_ += symbol.size();
    return true;
  }

private:
  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// In 2026 with a window of 50, centuryStart is 1976 and the base 1900: 76 gives 1976, while 75
// gives 1975, which lies before the start and becomes 2075. With a window of 0 the year stays in
// the current century.
int FullYear(const Number& year, const FormatSettings& settings) {
  if (year.digits > 2) return year.value;
  const int centuryStart = YearOf(Now()) - settings.twoDigitYearCenturyWindow;
  int result = year.value + centuryStart / 100 * 100;
  if (settings.twoDigitYearCenturyWindow > 0 && result < centuryStart) result += 100;
  return result;
}

bool ScanDate(Scanner& scanner, const FormatSettings& settings, TDateTime& date) {
  Number first, second, third;
  if (!scanner.ScanNumber(first) || !scanner.ScanChar(settings.dateSeparator) || !scanner.ScanNumber(second)) {
    return false;
  }
  const DateOrder order = DateOrderOf(settings.shortDateFormat);
  // Four digits make FullYear return the current year unchanged when the text gives none.
  Number year{YearOf(Now()), 4};
  int month = 0, day = 0;
  // A second separator commits the text to a third number: "1/2/" is refused, not read as two
  // numbers.
  if (scanner.ScanChar(settings.dateSeparator)) {
    if (!scanner.ScanNumber(third)) return false;
    switch (order) {
      case DateOrder::kMonthDayYear: year = third; month = first.value; day = second.value; break;
      case DateOrder::kDayMonthYear: year = third; month = second.value; day = first.value; break;
      case DateOrder::kYearMonthDay: year = first; month = second.value; day = third.value; break;
    }
  } else if (order == DateOrder::kDayMonthYear) {
    month = second.value;
    day = first.value;
  } else {
    month = first.value;
    day = second.value;
  }
  return TryEncodeDate(FullYear(year, settings), month, day, date);
}

// 0 before noon, 12 after it, -1 when no marker is there.
int ScanAmPm(Scanner& scanner, const FormatSettings& settings) {
  if (scanner.ScanString(settings.timeAMString) || scanner.ScanString("AM")) return 0;
  if (scanner.ScanString(settings.timePMString) || scanner.ScanString("PM")) return 12;
  return -1;
}

bool ScanTime(Scanner& scanner, const FormatSettings& settings, TDateTime& time) {
  int baseHour = ScanAmPm(scanner, settings);
  Number hour, minute, second, ms;
  if (!scanner.ScanNumber(hour)) return false;
  if (scanner.ScanChar(settings.timeSeparator)) {
    if (!scanner.ScanNumber(minute)) return false;
    if (scanner.ScanChar(settings.timeSeparator)) {
      if (!scanner.ScanNumber(second)) return false;
      if (scanner.ScanChar(settings.decimalSeparator) && !scanner.ScanNumber(ms)) return false;
    }
  }
  // Looked for after the time only if none stood before it. With a marker on both sides the second
  // stays unread, and the callers' AtEnd check refuses the text.
  if (baseHour < 0) baseHour = ScanAmPm(scanner, settings);
  if (baseHour >= 0) {
    if (hour.value == 0 || hour.value > 12) return false;
    // The remainder turns 12 into 0 first, so 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes
    // 13.
    hour.value = hour.value % 12 + baseHour;
  }
  return TryEncodeTime(hour.value, minute.value, second.value, ms.value, time);
}

// Succeeds when scan reads the whole text; value is left alone otherwise.
template <typename Scan>
bool ScanWhole(Scan scan, const std::string& text, TDateTime& value, const FormatSettings& settings) {
  Scanner scanner(text);
  TDateTime result = 0;
  if (!scan(scanner, settings, result) || !scanner.AtEnd()) return false;
  value = result;
  return true;
}

// The time is a fraction counted away from zero. Day -1 with time 0.25 must give -1.25; adding
// would give -0.75, whose whole part is day 0.
TDateTime Combine(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

// tryParse arrives as a function pointer, which carries no default arguments, so settings must be
// passed on explicitly.
template <typename TryParse>
TDateTime ParseOrThrow(TryParse tryParse, const std::string& text, const FormatSettings& settings,
                       const char* what) {
  TDateTime value = 0;
  if (!tryParse(text, value, settings)) throw EConvertError("'" + text + "' is not a valid " + what);
  return value;
}

template <typename TryParse>
TDateTime ParseOrDefault(TryParse tryParse, const std::string& text, TDateTime defaultValue,
                         const FormatSettings& settings) {
  TDateTime value = 0;
  return tryParse(text, value, settings) ? value : defaultValue;
}

}  // namespace

bool TryStrToDate(const std::string& text, TDateTime& value, const FormatSettings& settings) {
  return ScanWhole(ScanDate, text, value, settings);
}

bool TryStrToTime(const std::string& text, TDateTime& value, const FormatSettings& settings) {
  return ScanWhole(ScanTime, text, value, settings);
}

bool TryStrToDateTime(const std::string& text, TDateTime& value, const FormatSettings& settings) {
  Scanner scanner(text);
  TDateTime date = 0, time = 0;
  if (ScanDate(scanner, settings, date) &&
      (scanner.AtEnd() || (ScanTime(scanner, settings, time) && scanner.AtEnd()))) {
    value = Combine(date, time);
    return true;
  }
  // Starts again from the first character, since the date attempt has used up part of its own
  // scanner. With "/" as date separator, "10:30" fails there after the 10 and is read here as a
  // time.
  return TryStrToTime(text, value, settings);
}

TDateTime StrToDate(const std::string& text, const FormatSettings& settings) {
  return ParseOrThrow(TryStrToDate, text, settings, "date");
}

TDateTime StrToTime(const std::string& text, const FormatSettings& settings) {
  return ParseOrThrow(TryStrToTime, text, settings, "time");
}

TDateTime StrToDateTime(const std::string& text, const FormatSettings& settings) {
  return ParseOrThrow(TryStrToDateTime, text, settings, "date and time");
}

TDateTime StrToDateDef(const std::string& text, TDateTime defaultValue, const FormatSettings& settings) {
  return ParseOrDefault(TryStrToDate, text, defaultValue, settings);
}

TDateTime StrToTimeDef(const std::string& text, TDateTime defaultValue, const FormatSettings& settings) {
  return ParseOrDefault(TryStrToTime, text, defaultValue, settings);
}

TDateTime StrToDateTimeDef(const std::string& text, TDateTime defaultValue, const FormatSettings& settings) {
  return ParseOrDefault(TryStrToDateTime, text, defaultValue, settings);
}

}  // namespace rtl
