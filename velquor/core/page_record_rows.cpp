/*
 * Turns the answer of a query into grid rows: one function reduces it to an array, the other
 * writes one row for each element.
 */
#include "velquor/core/page_record_rows.h"

#include "grid/adv_string_grid.h"

namespace velquor {

nlohmann::json PageRecordsOrEmpty(bool answered, nlohmann::json records) {
  return answered && records.is_array() ? std::move(records) : nlohmann::json::array();
}

void FillRecordRows(grid::TAdvStringGrid& grid, const nlohmann::json& records, int rowHeight,
                    const std::function<void(int row, const nlohmann::json& record)>& writeRow) {
  const int count = static_cast<int>(records.size());
  // An empty page leaves the grid as it is, including its row count.
  if (count == 0) return;
  grid.SetRowCount(count + 1);
  for (int row = 1; row <= count; ++row) {
    grid.SetRowHeights(row, rowHeight);
    writeRow(row, records[static_cast<size_t>(row - 1)]);
  }
}

}  // namespace velquor
