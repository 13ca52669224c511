#pragma once
// Parts the confirm-and-declare views share: the item grid (a check box in column 0, one fixed row, an
// empty list showing no data row), the levy-notice box made in code, the collapsible query header, the
// area, and closing for the declaration records.

#include <span>
#include <string>

#include "common/grid_columns.h"
#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TComponent;
class TControl;
class TLabel;
class TWinControl;
}  // namespace vcl
namespace controls {
class TBrelPanel;
}

namespace velquor {

// The width of a shown levy column (险种类型, or 征收项目 to 征收子目 when the type is hidden).
inline constexpr int kShownLevyColumnWidth = 180;

class TInputCombobox;

grid::TAdvStringGrid* CreateItemGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& name,
                                     int columns);
// Only the header, its check box cleared.
void ClearItemGrid(grid::TAdvStringGrid& grid);
// The row's check box in the given state, added when the row has none yet.
void SetRowCheckBox(grid::TAdvStringGrid& grid, int col, int row, bool checked);
// The item shown in a data row (rows count from 1), null outside the list.
rtl::ComPtr<host::IRcsbMx> ItemOfGridRow(host::IRcsbMxItems* items, int row);
// Under the unit box, two pixels above the label's top, as wide as the agency box and in its font.
TInputCombobox* CreateLevyNoticeBox(vcl::TComponent* owner, vcl::TWinControl* parent, vcl::TControl& unitBox,
                                    vcl::TLabel& label, vcl::TControl& agencyBox);
// The header between 158 pixels ("收起查询条件") and 55 ("展开查询条件").
void ToggleQueryHeader(controls::TBrelPanel& header, vcl::TLabel& toggle);
void PaintQueryHeader(controls::TBrelPanel& header, vcl::TLabel& toggle);
std::string CompanyArea();
// On destruction: the grid's widths kept under the section (a failure logged under the routine), then
// the manager's working data released.
void ReleaseItemView(grid::TAdvStringGrid* grid, const std::string& section,
                     std::span<const common::TGridTitle> titles, const char* routine);
// The view closes itself and the host opens the declaration records.
void CloseAndOpenDeclarationRecords(vcl::TWinControl& view);

}  // namespace velquor
