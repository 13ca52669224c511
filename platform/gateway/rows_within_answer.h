#pragma once
// The answer of a list task that the gateway limits to the date range the post asks for, as the tax side
// lists only what falls in it: the scripted data, a JSON array of row objects, keeps the rows whose date
// member lies within the post's range.

#include <string>

#include "gateway/gateway_script.h"

namespace gateway {

// The body members that bound the range ("sdrqq", "sdrqz") and the rows' member that dates them ("lrrq").
// Dates compare by their first ten characters ("2026-11-01 09:30:00" is 2026-11-01); a bound the post
// leaves out or empty does not limit, and a row without a date is left out once a bound limits. Scripted
// data that is no array is answered as scripted.
struct RowsDateRange {
  std::string from;
  std::string to;
  std::string date;
};

AnswerMaker RowsWithinAnswer(RowsDateRange range);

}  // namespace gateway
