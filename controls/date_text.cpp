/*
 * Reads typed dates in two steps: the text is first brought to a dashed form suited to the
 * calendar's level, then parsed against one fixed pattern. The functions share no state.
 */
#include "controls/date_text.h"

#include <cctype>

#include "rtl/date_time_parse.h"
#include "rtl/format_settings.h"

namespace controls {

std::string NormaliseDateText(const std::string& text, TCalendarMode level) {
  if (text.empty()) return {};
  const int separators = level == cmDays ? 2 : level == cmMonths ? 1 : 0;
  std::string result;
  int written = 0;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      result += ch;
    } else if (!result.empty() && written < separators) {
      result += '-';
      ++written;
    }
  }
  if (level == cmMonths) result += "-01";
  if (level == cmYears) result += "-01-01";
  return result;
}

bool ParseDashedDate(const std::string& text, double& date, char separator) {
  // Works on a copy, so the program-wide format settings keep their own separator and pattern.
  rtl::FormatSettings settings = rtl::DefaultFormatSettings();
  settings.dateSeparator = separator;
  settings.shortDateFormat = "yyyy-mm-dd";
  try {
    return rtl::TryStrToDate(text, date, settings);
  } catch (const std::exception&) {
    return false;
  }
}

char DateFormatSeparator(const std::string& format) {
  for (char ch : format) {
    // The cast is needed because toupper is undefined for negative char values. The continue moves
    // the outer loop on, so "yyyy/mm/dd" passes four letters and returns '/'.
    switch (std::toupper(static_cast<unsigned char>(ch))) {
      case 'D': case 'H': case 'M': case 'N': case 'S': case 'Y': continue;
      default: return ch;
    }
  }
  return format.empty() ? '\0' : format.back();
}

}  // namespace controls
