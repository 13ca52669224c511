#pragma once
// The grid the payable and the arrived fee views share: titles and widths from the saved layout, the
// insurance type or the three levy names by regional option, the amount columns right-aligned and the
// title row coloured.

#include <span>

#include "common/grid_columns.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

struct FeeGridShape {
  const char* name;
  const char* layoutName;
  std::span<const common::TGridTitle> titles;
  int insuranceTypeCol;
  int levyItemCol;  // the first of the three levy names
  int firstAmountCol;
  int lastAmountCol;
};

// A grid of that shape owned by the owner on the panel; showXzlx shows the insurance type in place of
// the levy names.
grid::TAdvStringGrid* CreateFeeGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const FeeGridShape& shape,
                                    bool showXzlx);

}  // namespace velquor
