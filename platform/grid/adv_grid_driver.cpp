// What the test driver does with a string grid's cell, as a person would: scrolls the row into view and
// clicks the middle of the cell.
#include "grid/adv_string_grid.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/test_driver.h"

namespace grid {

namespace {

void ClickGridCell(vcl::driver::TestDriver& driver, TAdvStringGrid& grid, std::pair<int, int> cell) {
  const auto [column, row] = cell;
  const bool inside = column >= 0 && column < grid.ColCount() && row >= 0 && row < grid.RowCount();
  if (inside && row >= grid.FixedRows() && (row < grid.TopRow() || grid.CellRect(column, row).IsEmpty())) {
    grid.SetTopRow(row);
  }
  const vcl::TRect rect = inside ? grid.CellRect(column, row) : vcl::TRect{};
  if (!inside || rect.IsEmpty()) {
    throw vcl::driver::EDriverError(grid.Name() + " shows no cell (" + std::to_string(column) + ", " +
                                    std::to_string(row) + ")");
  }
  driver.ClickAt(grid, {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
}

// Taken back when the library goes: a plug-in may be what loaded it.
struct CellClickRegistration {
  CellClickRegistration() { vcl::driver::RegisterCellClickAction<TAdvStringGrid>(&ClickGridCell); }
  ~CellClickRegistration() { vcl::driver::CellClickActions().Unregister(cls); }
  const rtl::ClassRef& cls = TAdvStringGrid::StaticClass();
} registration;

}  // namespace

}  // namespace grid
