#pragma once
// The grids of the association dialogs. A list grid takes its columns from titles, keeps their widths
// under the dialog's section and has a fixed header only while it holds rows. A label-and-value grid has
// three label columns (0, 2, 4, right-aligned) each followed by its value (left-aligned), all white,
// without lines or row selection; a panel wider than the widths widens the value columns evenly.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

grid::TAdvStringGrid* MakeListGrid(vcl::TComponent& owner, vcl::TWinControl& panel, const std::string& section,
                                   std::span<const common::TGridTitle> titles);
// Replaces the data rows by the rows' texts, column by column.
void FillListGrid(grid::TAdvStringGrid& grid, const std::vector<std::vector<std::string>>& rows);

// One row of a label-and-value grid: three labels with their values.
using LabelValueRow = std::array<std::pair<std::string, std::string>, 3>;
grid::TAdvStringGrid* MakeLabelValueGrid(vcl::TComponent& owner, vcl::TWinControl& panel, int rows,
                                         std::span<const int, 6> widths);
// The widths most association dialogs give their label-and-value grid.
inline constexpr int kLabelValueWidths[6] = {160, 140, 160, 140, 180, 140};
void FillLabelValueGrid(grid::TAdvStringGrid& grid, const std::vector<LabelValueRow>& rows);

}  // namespace velquor
