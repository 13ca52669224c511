// What the test driver does with a tree's cell, as a person would: scrolls the row into view and clicks
// the middle of the cell.
#include "grid/virtual_string_tree.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/test_driver.h"

namespace grid {

namespace {

void ClickTreeCell(vcl::driver::TestDriver& driver, TVirtualStringTree& tree, std::pair<int, int> cell) {
  const auto [column, row] = cell;
  PVirtualNode node = tree.GetFirstVisible();
  for (int i = 0; node != nullptr && i < row; ++i) node = tree.GetNextVisible(node);
  const bool columnShown = column >= 0 && column < tree.Header().ColumnCount() && tree.Header().Column(column).Visible();
  if (node == nullptr || row < 0 || !columnShown) {
    throw vcl::driver::EDriverError(tree.Name() + " shows no cell (" + std::to_string(column) + ", " +
                                    std::to_string(row) + ")");
  }
  tree.ScrollIntoView(node);
  const vcl::TRect rowRect = tree.GetDisplayRect(node);
  const vcl::TRect columnRect = tree.ColumnRect(column);
  driver.ClickAt(tree, {(columnRect.Left + columnRect.Right) / 2, (rowRect.Top + rowRect.Bottom) / 2});
}

// Taken back when the library goes: a plug-in may be what loaded it.
struct TreeCellClickRegistration {
  TreeCellClickRegistration() { vcl::driver::RegisterCellClickAction<TVirtualStringTree>(&ClickTreeCell); }
  ~TreeCellClickRegistration() { vcl::driver::CellClickActions().Unregister(cls); }
  const rtl::ClassRef& cls = TVirtualStringTree::StaticClass();
} treeCellClickRegistration;

}  // namespace

}  // namespace grid
