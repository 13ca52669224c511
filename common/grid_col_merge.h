#pragma once
// TColMerge: merges the cells of consecutive grid rows with equal keys while a view fills the grid row by
// row, so that a group's name shows once. Keys are compared without regard to letter case; a run of one
// row is never merged; the grid's last row closes the run it ends.

#include <functional>
#include <string>
#include <vector>

namespace grid {
class TAdvStringGrid;
}

namespace common {

class TColMerge {
public:
  // row: a data row from 1; key: set to that row's key.
  using TGetRowKey = std::function<void(int row, std::string& key)>;
  // What CheckGrid clears below the header: the cell texts only, or whole rows (texts, cell objects such as
  // check boxes, and the spans of an earlier pass).
  enum class TPassClears { Texts, WholeRows };

  // ownerName begins the error text the caller's users see when MergeNext comes before CheckGrid.
  explicit TColMerge(TPassClears clears = TPassClears::Texts, std::string ownerName = "TColMerge");

  // Starts a pass over the grid: forgets the previous pass and its key callback and clears the rows below
  // the header as the constructor chose.
  void CheckGrid(grid::TAdvStringGrid& grid, std::vector<int> keyColumns);
  // Called once after each data row has been filled, in row order. Raises "<ownerName>请先执行checkGrid"
  // before any CheckGrid.
  void MergeNext(const std::vector<int>& mergeColumns);

  // Computes a row's key instead of the key columns; set after CheckGrid.
  TGetRowKey OnGetRowKey;

private:
  void ClearDataRows() const;
  // The row's key written into key, whose buffer is reused from row to row.
  void RowKey(int row, std::string& key) const;
  void MergeRun(const std::vector<int>& mergeColumns, int rows) const;

  TPassClears clears_;
  std::string ownerName_;
  int runStart_ = 1;
  std::string currentKey_;
  std::string rowKey_;  // the key of the row being merged
  std::vector<int> keyColumns_;
  int rowCounter_ = 0;
  grid::TAdvStringGrid* grid_ = nullptr;
};

// The one merger the views share.
TColMerge& GetColMerge();

}  // namespace common
