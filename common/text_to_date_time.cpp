/*
 * Reads a date in up to three attempts: the raw text with the default locale, then the text
 * cleaned by CleanDateText with the plug-in's format, then the cleaned text with the default
 * locale. The first success wins. Only the last attempt uses the raising call, so a failure is
 * logged once, with the cleaned text.
 */
#include "common/text_to_date_time.h"

#include "common/log.h"
#include "common/plugin_format_settings.h"
#include "rtl/date_time_parse.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/gbk_text.h"
#include "rtl/strings.h"

namespace common {

namespace {

// Eight bytes of the 8-bit text without date separators: read as yyyymmdd.
bool IsBareEightBytes(const std::string& text) {
  return rtl::GbkByteLength(text) == 8 && text.find_first_of("-/.") == std::string::npos;
}

// Bytes 1-4, 5-6 and 7-8 of the 8-bit text joined by "-". A double-byte character cut in two is left
// out; the scan that follows would drop it anyway.
std::string SplitEightBytes(const std::string& text) {
  return rtl::GbkCopy(text, 1, 4) + "-" + rtl::GbkCopy(text, 5, 2) + "-" + rtl::GbkCopy(text, 7, 2);
}

// The year and month words become separators, while the day word ends the date and is dropped:
// "2024年1月5日 10:20" becomes "2024-1-5 10:20".
std::string ReplaceDateWords(const std::string& text) {
  std::string replaced = rtl::Trim(text);
  for (const char* separator : {".", "/", "年", "月"}) {
    replaced = rtl::StringReplace(replaced, separator, "-", rtl::ReplaceAll);
  }
  return rtl::StringReplace(replaced, "日", "", rtl::ReplaceAll);
}

std::string KeepDateCharacters(const std::string& text) {
  std::string kept;
  int dashes = 0;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == ':' || c == ' ') {
      // A third "-" and later ones are dropped, which joins the digits around them: "2024-1-5-6"
      // becomes "2024-1-56".
      kept += c;
    } else if (c == '-' && dashes < 2) {
      kept += c;
      ++dashes;
    }
  }
  return kept;
}

}  // namespace

std::string CleanDateText(const std::string& text) {
  return KeepDateCharacters(IsBareEightBytes(text) ? SplitEightBytes(text) : ReplaceDateWords(text));
}

rtl::TDateTime TextToDateTime(const std::string& text) {
  const rtl::FormatSettings& locale = rtl::DefaultFormatSettings();
  rtl::TDateTime value = 0;
  if (rtl::TryStrToDateTime(text, value, locale)) return value;
  std::string cleaned = CleanDateText(text);
  if (rtl::TryStrToDateTime(cleaned, value, PluginFormatSettings())) return value;
  try {
    // The raising form is used here so that the caller receives the library's own conversion
    // error, rethrown unchanged after the log.
    return rtl::StrToDateTime(cleaned, locale);
  } catch (const rtl::EConvertError&) {
    LogError(rtl::Format("%s转为日期失败，当前日期格式：%s", {cleaned, locale.shortDateFormat}));
    throw;
  }
}

rtl::TDateTime TextToDate(const std::string& text) { return TextToDateTime(text); }

rtl::TDateTime TextToTime(const std::string& text) { return TextToDateTime(text); }

}  // namespace common
