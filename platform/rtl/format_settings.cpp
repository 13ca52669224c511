/*
 * Hands out one shared, read-only settings object, built on first call.
 */
#include "rtl/format_settings.h"

namespace rtl {

const FormatSettings& DefaultFormatSettings() {
  static const FormatSettings settings;
  return settings;
}

}  // namespace rtl
