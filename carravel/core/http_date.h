#pragma once
// The gateway's clock: the date of an HTTP reply header, in Beijing time.

#include <string>

#include "rtl/date_time.h"

namespace carravel {

// "Tue, 15 Nov 1994 08:12:31 GMT" -> 1994-11-15 16:12:31 (GMT + 8 hours). A text that does not read as
// such a date gives the local time now (already Beijing time on the clerk's machine, so not shifted).
rtl::TDateTime ParseHttpDate(const std::string& text);

}  // namespace carravel
