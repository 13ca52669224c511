#include "common/plugin_format_settings.h"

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

// Built when the plug-in loads.
const rtl::FormatSettings pluginFormatSettings = MakePluginFormatSettings();

}  // namespace

const rtl::FormatSettings& PluginFormatSettings() { return pluginFormatSettings; }

}  // namespace common
