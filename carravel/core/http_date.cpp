/*
 * Turns the date of an HTTP header into Beijing time. The text is split at blanks, put together
 * again as year-month-day and time, and parsed with fixed separators, so the machine's regional
 * settings for these do not matter. When a step fails, the result is the local time now, without
 * the shift.
 */
#include "carravel/core/common_utils.h"

#include <array>
#include <string_view>
#include <vector>

#include "rtl/clock.h"
#include "rtl/date_time_parse.h"
#include "rtl/format.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// A TDateTime counts in days, so eight hours are a third of one.
constexpr double kBeijingOffsetDays = 8.0 / 24.0;

std::vector<std::string> BlankSeparatedParts(const std::string& text) {
  std::vector<std::string> parts;
  std::string trimmed = rtl::Trim(text);
  size_t start = 0;
  while (start <= trimmed.size()) {
    size_t end = trimmed.find(' ', start);
    if (end == std::string::npos) end = trimmed.size();
    std::string part = rtl::Trim(std::string_view(trimmed).substr(start, end - start));
    // Two blanks in a row give an empty piece; dropping it keeps each part at its fixed index.
    if (!part.empty()) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

int MonthNumber(const std::string& name) {
  for (size_t i = 0; i < kMonthNames.size(); ++i) {
    if (rtl::SameText(name, kMonthNames[i])) return static_cast<int>(i) + 1;
  }
  // -1 ends up in the text as "1994--1-15", which does not parse, so an unknown month takes the
  // fallback.
  return -1;
}

rtl::FormatSettings HttpDateSettings() {
  rtl::FormatSettings settings = rtl::DefaultFormatSettings();
  settings.dateSeparator = '-';
  settings.timeSeparator = ':';
  settings.shortDateFormat = "yyyy-mm-dd";
  settings.shortTimeFormat = "hh:nn:ss";
  return settings;
}

}  // namespace

rtl::TDateTime TCommonUtils::ParseHttpDate(const std::string& text) {
  // Weekday, day, month, year, time, zone.
  std::vector<std::string> parts = BlankSeparatedParts(text);
  rtl::TDateTime value = 0;
  // The zone would be the sixth part; it is neither required nor read, and the time is taken as
  // GMT.
  if (parts.size() >= 5) {
    std::string local = rtl::Format("%s-%2d-%s %s", {parts[3], MonthNumber(parts[2]), parts[1], parts[4]});
    if (rtl::TryStrToDateTime(local, value, HttpDateSettings())) return value + kBeijingOffsetDays;
  }
  return rtl::Now();
}

}  // namespace carravel
