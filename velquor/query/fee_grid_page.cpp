#include "velquor/query/fee_grid_page.h"

#include <algorithm>

#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"

namespace velquor {

void AppendFeeGridPage(grid::TAdvStringGrid& grid, const nlohmann::json& records, int64_t first, int64_t pageSize,
                       const std::function<void(int row, size_t index)>& writeRow) {
  const int64_t end = std::min<int64_t>(first + pageSize, static_cast<int64_t>(records.size()));
  rtl::UpdateScope update(grid);
  // Sized once for the page, not grown a row at a time.
  const int firstRow = grid.RowCount();
  if (end > first) grid.SetRowCount(firstRow + static_cast<int>(end - first));
  for (int64_t index = first; index < end; ++index) {
    writeRow(firstRow + static_cast<int>(index - first), static_cast<size_t>(index));
  }
  if (grid.RowCount() > 1) grid.SetFixedRows(1);
}

}  // namespace velquor
