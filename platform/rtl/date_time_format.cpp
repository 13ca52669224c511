/*
 * Renders a TDateTime as text from a format string. The formatter decodes the value once on
 * construction, so an invalid one raises EConvertError before anything is written, then walks the
 * format left to right, taking each run of the same letter, in either case, as one token. Named
 * formats such as c, t and ddddd send Append into a format from the settings, and everything lands
 * in one output string. The public functions differ only in the format they pass.
 */
#include "rtl/date_time_format.h"

#include <string_view>

#include "rtl/ascii_name.h"

namespace rtl {

namespace {

// Named formats (ddddd, t, c ...) may refer to other named formats once; deeper references are dropped,
// which also stops a format from expanding itself forever.
constexpr int kMaxNesting = 2;

bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view prefix) {
  // pos must not exceed the text's length, or the unsigned subtraction wraps.
  if (text.size() - pos < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    if (AsciiUpper(text[pos + k]) != AsciiUpper(prefix[k])) return false;
  }
  return true;
}

size_t RunLength(std::string_view format, size_t pos) {
  const char token = AsciiUpper(format[pos]);
  size_t end = pos;
  while (end < format.size() && AsciiUpper(format[end]) == token) ++end;
  return end - pos;
}

bool IsAmPmAt(std::string_view format, size_t pos) {
  return StartsWithNoCase(format, pos, "am/pm") || StartsWithNoCase(format, pos, "a/p") ||
         StartsWithNoCase(format, pos, "ampm");
}

// A literal quoted with ' or " at pos; an unclosed one runs to the end of the format.
struct Quoted {
  std::string_view text;
  size_t end;  // index just past the closing quote
};

// The opening character picks the closing one, so the other kind of quote can stand inside: "it's"
// yields it's.
Quoted QuotedAt(std::string_view format, size_t pos) {
  const size_t close = format.find(format[pos], pos + 1);
  if (close == std::string_view::npos) return {format.substr(pos + 1), format.size()};
  return {format.substr(pos + 1, close - pos - 1), close + 1};
}

// An hour is on the 12-hour clock when the next "a" before any further "h" starts an AM/PM marker.
bool TwelveHourClockFollows(std::string_view format, size_t pos) {
  while (pos < format.size()) {
    const char token = AsciiUpper(format[pos]);
    if (token == '\'' || token == '"') {
      // A quoted literal is skipped whole, so in h 'at' am/pm the a of at does not end the search.
      pos = QuotedAt(format, pos).end;
      continue;
    }
    if (token == 'A') return IsAmPmAt(format, pos);
    if (token == 'H') return false;
    ++pos;
  }
  return false;
}

class DateTimeFormatter {
public:
  DateTimeFormatter(TDateTime value, const FormatSettings& settings) : settings_(settings) {
    DecodeDateTime(value, year_, month_, day_, hour_, minute_, second_, ms_);
    dayOfWeek_ = DayOfWeek(value);
  }

  std::string Run(std::string_view format) {
    Append(format.empty() ? std::string_view("c") : format, 1);
    return out_;
  }

private:
  void Append(std::string_view format, int level) {
    // Lets m mean minutes right after an hour. Separators and literals leave it alone, so hh:mm
    // still sees the H, while in h:m:m the second m is the month. A nested format starts afresh.
    char lastToken = ' ';
    size_t pos = 0;
    while (pos < format.size()) {
      const char token = AsciiUpper(format[pos]);
      const size_t run = RunLength(format, pos);
      switch (token) {
        case 'Y': AppendYear(run); break;
        case 'M': AppendMonthOrMinute(run, lastToken == 'H'); break;
        case 'D': AppendDay(run, level); break;
        case 'H': AppendHour(run, TwelveHourClockFollows(format, pos + run)); break;
        case 'N': AppendNumber(minute_, run >= 2 ? 2 : 1); break;
        case 'S': AppendNumber(second_, run >= 2 ? 2 : 1); break;
        case 'Z': AppendNumber(ms_, run >= 2 ? 3 : 1); break;
        case 'T': AppendNested(run >= 2 ? settings_.longTimeFormat : settings_.shortTimeFormat, level); break;
        case 'C': AppendGeneral(level); break;
        case 'A': {
          const size_t used = AppendAmPm(format, pos);
          // A literal a leaves lastToken as it was; only a real marker replaces it.
          if (used > 1) lastToken = 'A';
          pos += used;
          continue;
        }
        case '/': out_ += settings_.dateSeparator; pos += 1; continue;
        case ':': out_ += settings_.timeSeparator; pos += 1; continue;
        case '\'':
        case '"': {
          const Quoted quoted = QuotedAt(format, pos);
          out_.append(quoted.text);
          pos = quoted.end;
          continue;
        }
        default: out_ += format[pos]; pos += 1; continue;
      }
      lastToken = token;
      pos += run;
    }
  }

  void AppendNumber(int value, int digits) {
    std::string text = std::to_string(value);
    // Pads but never cuts: 7 with three digits is 007, while 123 with one digit stays 123.
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    out_ += text;
  }

  void AppendNested(const std::string& format, int level) {
    // Run starts at level 1, so c expands the short date format at level 2, and a ddddd inside
    // that adds nothing.
    if (level < kMaxNesting) Append(format, level + 1);
  }

  void AppendYear(size_t run) {
    // y and yy both give two digits, 05 for 2005; three or more give at least four.
    if (run <= 2) AppendNumber(year_ % 100, 2);
    else AppendNumber(year_, 4);
  }

  void AppendMonthOrMinute(size_t run, bool afterHour) {
    // Only m and mm can be minutes; mmm after an hour is still a month name.
    if (afterHour && run <= 2) AppendNumber(minute_, static_cast<int>(run));
    else if (run <= 2) AppendNumber(month_, static_cast<int>(run));
    else if (run == 3) out_ += settings_.shortMonthNames[month_ - 1];
    else out_ += settings_.longMonthNames[month_ - 1];
  }

  void AppendDay(size_t run, int level) {
    switch (run) {
      case 1:
      case 2: AppendNumber(day_, static_cast<int>(run)); break;
      case 3: out_ += settings_.shortDayNames[dayOfWeek_ - 1]; break;
      case 4: out_ += settings_.longDayNames[dayOfWeek_ - 1]; break;
      case 5: AppendNested(settings_.shortDateFormat, level); break;
      default: AppendNested(settings_.longDateFormat, level); break;
    }
  }

  void AppendHour(size_t run, bool twelveHour) {
    int hour = hour_;
    if (twelveHour) {
      // Midnight shows as 12, noon stays 12 and 13 becomes 1.
      if (hour == 0) hour = 12;
      else if (hour > 12) hour -= 12;
    }
    AppendNumber(hour, run >= 2 ? 2 : 1);
  }

  void AppendGeneral(int level) {
    AppendNested(settings_.shortDateFormat, level);
    // At exactly 00:00:00.000 the time and the space before it are left out.
    if (hour_ != 0 || minute_ != 0 || second_ != 0 || ms_ != 0) {
      out_ += ' ';
      AppendNested(settings_.longTimeFormat, level);
    }
  }

  // Writes the marker at pos (or a literal "a") and returns the characters it used.
  size_t AppendAmPm(std::string_view format, size_t pos) {
    const bool morning = hour_ < 12;
    if (StartsWithNoCase(format, pos, "am/pm")) {
      // The marker is copied from the format, so its letter case is kept: AM/PM at 15:00 gives PM,
      // am/pm gives pm.
      out_.append(format.substr(morning ? pos : pos + 3, 2));
      return 5;
    }
    if (StartsWithNoCase(format, pos, "a/p")) {
      out_ += format[morning ? pos : pos + 2];
      return 3;
    }
    if (StartsWithNoCase(format, pos, "ampm")) {
      out_ += morning ? settings_.timeAMString : settings_.timePMString;
      return 4;
    }
    out_ += format[pos];
    return 1;
  }

  // Held by reference, so the settings must outlive the formatter.
  const FormatSettings& settings_;
  std::string out_;
  int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, minute_ = 0, second_ = 0, ms_ = 0, dayOfWeek_ = 1;
};

}  // namespace

std::string FormatDateTime(const std::string& format, TDateTime value, const FormatSettings& settings) {
  return DateTimeFormatter(value, settings).Run(format);
}

std::string DateToStr(TDateTime value, const FormatSettings& settings) {
  // Runs the format at level 1, so a named format inside it is still expanded, which under c it
  // would not be.
  return FormatDateTime(settings.shortDateFormat, value, settings);
}

std::string TimeToStr(TDateTime value, const FormatSettings& settings) {
  return FormatDateTime(settings.longTimeFormat, value, settings);
}

std::string DateTimeToStr(TDateTime value, const FormatSettings& settings) {
  return FormatDateTime("c", value, settings);
}

}  // namespace rtl
