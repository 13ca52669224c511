#pragma once
// What a debit did to each arrears row, read from the "jkzt" the payment manager wrote: 3 paid, 5 to 7
// still processing, anything else (not an integer included) failed.

#include <nlohmann/json.hpp>

namespace velquor {

struct RowOutcomes {
  int paid = 0;
  int processing = 0;
  nlohmann::json failures = nlohmann::json::array();  // copies of the failed rows, in order
};

RowOutcomes SortRowOutcomes(const nlohmann::json& rows);

}  // namespace velquor
