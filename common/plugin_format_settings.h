#pragma once
// The plug-in's own date format settings, used where texts become dates (TextToDateTime): the user's
// settings with "-" and ":" as separators, short date "yyyy-m-d", long date "yyyy-mm-dd", short time
// "hh:nn:ss" and no AM/PM designators.

#include "rtl/format_settings.h"

namespace common {

const rtl::FormatSettings& PluginFormatSettings();

}  // namespace common
