#pragma once
// Unix time in milliseconds (UTC) and conversions between the system's local time zone and UTC.

#include <cstdint>

#include "rtl/date_time.h"

namespace rtl {

constexpr TDateTime kUnixEpochDateTime = 25569.0;  // 1970-01-01 00:00

// dt is read as UTC; milliseconds are rounded as decoding rounds them.
int64_t DateTimeToUnixMs(TDateTime utc);
TDateTime UnixMsToDateTime(int64_t unixMs);

// Through the process's time zone (TZ, else /etc/localtime), with daylight saving as it applied on the
// day. A local time that occurs twice or not at all when the clocks change is resolved as mktime does.
TDateTime UtcToLocal(TDateTime utc);
TDateTime LocalToUtc(TDateTime local);

}  // namespace rtl
