#pragma once
// The grid of occupational-injury declaration items that the declaration view and its add dialog share:
// a check box per row (the header's ticks all), the row number, the item's texts, and the order count
// edited in place with a floating-point editor (the rows that may edit it carry a pencil) and its
// amount recomputed. The view shows the unit number, the agency and the fee period as well.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "host/ptqy_declaration_intf.h"

namespace grid {
class GlyphSource;
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

class PtqyItemGrid {
public:
  // withUnit: the view's columns; else the dialog's.
  PtqyItemGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& name, bool withUnit,
               std::string widthsSection);
  ~PtqyItemGrid();
  PtqyItemGrid(const PtqyItemGrid&) = delete;
  PtqyItemGrid& operator=(const PtqyItemGrid&) = delete;

  // Rebuilds the rows from the items (every box clear).
  void Show(host::IPtqySbItemList* items);
  // The ticked rows' item indexes in ascending order.
  std::vector<int32_t> Ticked() const;
  void SetTicked(int row, bool state);
  // Ends an edit in progress, taking its text.
  void EndEdit();
  void SaveWidths();
  grid::TAdvStringGrid* Grid() const { return grid_; }
  host::IPtqySbItem* ItemOfRow(int row) const;

  // After a box changed (row 0: the header), once the grid's own toggling is done.
  std::function<void(int row, bool state)> OnCheck;

private:
  void WriteRow(int row, host::IPtqySbItem& item);
  bool CountEditable(int row) const;
  int CountColumn() const;

  bool withUnit_;
  std::string widthsSection_;
  std::span<const common::TGridTitle> titles_;
  std::unique_ptr<grid::GlyphSource> pencil_;
  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<host::IPtqySbItemList> items_;
};

}  // namespace velquor
