#pragma once
// The rows of a paged records grid: the page's records as rows 1..n under the header row.

#include <functional>

#include <nlohmann/json.hpp>

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

// The page's records: a failed query or an answer that is no array is an empty page.
nlohmann::json PageRecordsOrEmpty(bool answered, nlohmann::json records);

// Shows the records as rows 1..n of the given height, each written by writeRow(row, record); no rows
// are added for an empty page.
void FillRecordRows(grid::TAdvStringGrid& grid, const nlohmann::json& records, int rowHeight,
                    const std::function<void(int row, const nlohmann::json& record)>& writeRow);

}  // namespace velquor
