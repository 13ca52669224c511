#include "common/plugin_format_settings.h"

#include <string>

namespace common {

namespace {

rtl::FormatSettings MakePluginFormatSettings() {
  rtl::FormatSettings settings = rtl::DefaultFormatSettings();
  settings.dateSeparator = '-';
  settings.timeSeparator = ':';
  settings.shortDateFormat = "yyyy-m-d";
  settings.longDateFormat = "yyyy-mm-dd";
  settings.shortTimeFormat = "hh:nn:ss";
  settings.timeAMString.clear();
  settings.timePMString.clear();
  return settings;
}

// What a cleared record holds: separators and numbers kept, every text empty.
rtl::FormatSettings ClearedFormatSettings() {
  rtl::FormatSettings cleared;
  for (std::string* text : {&cleared.shortDateFormat, &cleared.longDateFormat, &cleared.shortTimeFormat,
                            &cleared.longTimeFormat, &cleared.timeAMString, &cleared.timePMString,
                            &cleared.currencyString}) {
    text->clear();
  }
  for (auto* names : {&cleared.shortMonthNames, &cleared.longMonthNames}) names->fill("");
  for (auto* names : {&cleared.shortDayNames, &cleared.longDayNames}) names->fill("");
  return cleared;
}

// Built when the plug-in loads and freed at unload (FinalizeHostProtocol). A pointer rather than an
// object, so that the unload finds it whatever the order of static destructors.
rtl::FormatSettings* pluginFormatSettings = new rtl::FormatSettings(MakePluginFormatSettings());

}  // namespace

rtl::FormatSettings PluginFormatSettings() {
  return pluginFormatSettings != nullptr ? *pluginFormatSettings : ClearedFormatSettings();
}

void ClearPluginFormatSettings() {
  delete pluginFormatSettings;
  pluginFormatSettings = nullptr;
}

}  // namespace common
