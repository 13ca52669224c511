#pragma once
// TGridColMerge: merges runs of consecutive grid rows whose key columns read the same (letter case
// ignored) into one cell per merged column, row by row while they are appended. A run is merged when the
// next key differs, or when its last row is the grid's last row.

#include <string>
#include <vector>

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TGridColMerge {
public:
  // Keeps the grid and key columns and clears every row from 1 on (texts, cell objects and spans).
  void checkGrid(grid::TAdvStringGrid* grid, std::vector<int> keyColumns);
  // The next appended row; rtl::Exception "TGridColMerge请先执行checkGrid" before checkGrid.
  void MergeNext(const std::vector<int>& mergedColumns);
  // The key columns' texts of the row, each followed by "_".
  std::string BuildRowKey(int row) const;

private:
  void MergeRun(const std::vector<int>& mergedColumns, int span);

  int startRow_ = 1;
  std::string lastKey_;
  std::vector<int> keyColumns_;
  int rowCounter_ = 0;
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace velquor
