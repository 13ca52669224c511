#include "office/shown_value.h"

#include <cctype>
#include <cmath>

#include "rtl/date_time_format.h"
#include "rtl/number_text.h"

namespace office {

namespace {

// 1900-01-01 and 9999-12-31 as serial day numbers.
constexpr double kFirstShownSerial = 2;
constexpr double kLastShownSerial = 2958466;

// The letters of a format code that a spreadsheet reads as parts of a date or time.
struct CodeLetters {
  bool date = false;   // y, d
  bool month = false;  // m: a month, or minutes beside h or s
  bool time = false;   // h, s
};

// The length of an AM/PM marker at text's start, 0 when there is none.
size_t MarkerLength(std::string_view text) {
  for (std::string_view marker : {"AM/PM", "A/P", "上午/下午"}) {
    if (text.size() >= marker.size()) {
      bool same = true;
      for (size_t i = 0; i < marker.size() && same; ++i)
        same = std::toupper(static_cast<unsigned char>(text[i])) == static_cast<unsigned char>(marker[i]);
      if (same) return marker.size();
    }
  }
  return 0;
}

CodeLetters LettersOf(std::string_view code) {
  CodeLetters letters;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      const size_t close = code.find('"', i + 1);
      i = close == std::string_view::npos ? code.size() : close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // an escaped character, or the one whose width or fill is meant
    } else if (c == '[') {
      const size_t close = code.find(']', i + 1);
      const std::string_view inside = code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
      // Elapsed time, "[h]:mm", is a time; colours and locales are not.
      if (!inside.empty() && std::string_view("hHmMsS").find(inside[0]) != std::string_view::npos)
        letters.time = true;
      i = close == std::string_view::npos ? code.size() : close;
    } else if (const size_t marker = MarkerLength(code.substr(i))) {
      letters.time = true;
      i += marker - 1;
    } else {
      switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'y': case 'd': letters.date = true; break;
        case 'm': letters.month = true; break;
        case 'h': case 's': letters.time = true; break;
        default: break;
      }
    }
  }
  return letters;
}

}  // namespace

std::string ShownNumber(double value) { return rtl::FloatToStr(value, rtl::FormatSettings{}); }

std::string ShownDate(double serial, DateKind kind) {
  if (kind == DateKind::kNone || !std::isfinite(serial) || serial < 0 || serial >= kLastShownSerial ||
      (kind != DateKind::kTime && serial < kFirstShownSerial)) {
    return ShownNumber(serial);
  }
  // Rounded to the second, as a spreadsheet shows it.
  const double seconds = std::round(serial * 86400.0) / 86400.0;
  // A date and time at midnight is that date: the .xls reader cannot tell such a format from a date's.
  if (kind == DateKind::kDateTime && seconds == std::floor(seconds)) kind = DateKind::kDate;
  switch (kind) {
    case DateKind::kDate: return rtl::FormatDateTime("yyyy-mm-dd", std::floor(seconds));
    case DateKind::kDateTime: return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", seconds);
    default: return rtl::FormatDateTime("hh:nn:ss", seconds - std::floor(seconds));
  }
}

DateKind DateKindOfFormatId(int id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 ||
      id == 58) {
    return DateKind::kDate;
  }
  if (id == 22) return DateKind::kDateTime;
  if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56) {
    return DateKind::kTime;
  }
  return DateKind::kNone;
}

DateKind DateKindOfFormatCode(std::string_view code) {
  std::string lower;
  for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("general") != std::string::npos) return DateKind::kNone;
  const CodeLetters letters = LettersOf(code);
  const bool date = letters.date || (letters.month && !letters.time);
  if (date && letters.time) return DateKind::kDateTime;
  if (date) return DateKind::kDate;
  return letters.time ? DateKind::kTime : DateKind::kNone;
}

}  // namespace office
