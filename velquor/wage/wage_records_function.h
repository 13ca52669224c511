#pragma once
// The function code of the annual wage declaration records, which other wage views open or name as the
// view they come from.

namespace velquor {

inline constexpr char kAnnualWageRecordsFunction[] = "M7300-01-03-02-00";

}  // namespace velquor
