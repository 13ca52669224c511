#include "common/text_to_date_time.h"

#include "common/log.h"
#include "common/plugin_format_settings.h"
#include "rtl/date_time_parse.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/strings.h"

namespace common {

namespace {

bool IsBareEightDigits(const std::string& text) {
  return rtl::Length(text) == 8 && text.find_first_of("-/.") == std::string::npos;
}

std::string KeepDateCharacters(const std::string& text) {
  std::string kept;
  int dashes = 0;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == ':' || c == ' ') {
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
  if (IsBareEightDigits(text)) {
    return rtl::Copy(text, 1, 4) + "-" + rtl::Copy(text, 5, 2) + "-" + rtl::Copy(text, 7, 2);
  }
  std::string cleaned = rtl::Trim(text);
  for (const char* separator : {".", "/", "年", "月"}) {
    cleaned = rtl::StringReplace(cleaned, separator, "-", rtl::ReplaceAll);
  }
  cleaned = rtl::StringReplace(cleaned, "日", "", rtl::ReplaceAll);
  return KeepDateCharacters(cleaned);
}

rtl::TDateTime TextToDateTime(const std::string& text) {
  const rtl::FormatSettings& locale = rtl::DefaultFormatSettings();
  rtl::TDateTime value = 0;
  if (rtl::TryStrToDateTime(text, value, locale)) return value;
  std::string cleaned = CleanDateText(text);
  if (rtl::TryStrToDateTime(cleaned, value, PluginFormatSettings())) return value;
  try {
    return rtl::StrToDateTime(cleaned, locale);
  } catch (const rtl::EConvertError&) {
    LogError(rtl::Format("%s转为日期失败，当前日期格式：%s", {cleaned, locale.shortDateFormat}));
    throw;
  }
}

rtl::TDateTime TextToDate(const std::string& text) { return TextToDateTime(text); }

rtl::TDateTime TextToTime(const std::string& text) { return TextToDateTime(text); }

}  // namespace common
