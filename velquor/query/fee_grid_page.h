#pragma once
// One page of the fee views' records written into their grid under a single update.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// Appends one row for each of up to pageSize records from the index first, written by writeRow (the row
// and the record's index in the list); the title row becomes fixed once a record is shown.
void AppendFeeGridPage(grid::TAdvStringGrid& grid, const nlohmann::json& records, int64_t first, int64_t pageSize,
                       const std::function<void(int row, size_t index)>& writeRow);

}  // namespace velquor
