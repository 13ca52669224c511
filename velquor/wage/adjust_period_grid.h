#pragma once
// The grid of the adjustment's year dialogs: for the year on display, the months the adjustment takes
// effect in per insurance type ("序号", "险种类型", "生效年月起", "生效年月止"), as the adjustment service
// by person gives them. Nothing in it is editable.

#include <string>

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

// section: where the user's column widths are kept.
grid::TAdvStringGrid* CreateAdjustPeriodGrid(vcl::TComponent* owner, vcl::TWinControl* panel,
                                             const std::string& section);
void FillAdjustPeriodGrid(grid::TAdvStringGrid& grid, const std::string& year);
void SaveAdjustPeriodGridWidths(grid::TAdvStringGrid& grid, const std::string& section);

}  // namespace velquor
