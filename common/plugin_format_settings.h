#pragma once
// The plug-in's own date format settings, used where texts become dates (TextToDateTime): the user's
// settings with "-" and ":" as separators, short date "yyyy-m-d", long date "yyyy-mm-dd", short time
// "hh:nn:ss" and no AM/PM designators. Built when the plug-in loads, cleared when it unloads.

#include "rtl/format_settings.h"

namespace common {

// A copy of the settings; after ClearPluginFormatSettings a record whose texts are all empty.
rtl::FormatSettings PluginFormatSettings();

// Frees the settings (the plug-in is being unloaded).
void ClearPluginFormatSettings();

}  // namespace common
