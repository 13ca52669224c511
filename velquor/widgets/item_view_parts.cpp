/*
 * Builds and runs the pieces a declaration view is assembled from. The grid helpers share one
 * layout: row 0 is the header, data rows start at 1, and an empty list is a single data row of
 * height 0. The header helpers keep no flag and read the fold state from the panel's height.
 * ReleaseItemView belongs at the end of a view's life, while its grid still exists.
 */
#include "velquor/widgets/item_view_parts.h"

#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/label.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/core/view_look.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/input_combobox.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

constexpr int kItemQueryHeaderHeight = 158;

}  // namespace

grid::TAdvStringGrid* CreateItemGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& name,
                                     int columns) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName(name);
  common::InitGridStyle(*grid, panel, kHouseGridRowHeight, 10);
  // Read after InitGridStyle and written back whole, so the other options it left in place
  // survive.
  grid::TGridOptions options = grid->Options();
  options.Exclude(grid::goRowSelect);
  grid->SetOptions(options);
  grid->SetRowCount(2);
  grid->SetColCount(columns);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  // The grid keeps one data row beside the fixed one; height 0 hides it until there are items.
  grid->SetRowHeights(1, 0);
  grid->AddCheckBox(0, 0, false);
  return grid;
}

void ClearItemGrid(grid::TAdvStringGrid& grid) {
  // Merged cells are split before the row count drops, while their rows still exist. Merges are
  // looked for in column 0.
  for (int row = grid.RowCount() - 1; row >= 1; --row) {
    if (grid.IsMergedCell(0, row)) grid.SplitCells(0, row);
  }
  grid.SetRowCount(2);
  grid.ClearRows(1, 1);
  grid.SetRowHeights(1, 0);
  grid.SetCheckBoxState(0, 0, false);
}

TInputCombobox* CreateLevyNoticeBox(vcl::TComponent* owner, vcl::TWinControl* parent, vcl::TControl& unitBox,
                                    vcl::TLabel& label, vcl::TControl& agencyBox) {
  auto* box = vcl::Create<TInputCombobox>(owner);
  box->SetName("cbbZjtzlsh");
  box->SetText("");  // naming a control gives it its name as text
  box->SetParent(parent);
  box->SetBounds(unitBox.Left(), label.Top() - 2, agencyBox.Width(), agencyBox.Height());
  box->SetColor(vcl::clWhite);
  box->Font().Assign(agencyBox.Font());
  return box;
}

void ToggleQueryHeader(controls::TBrelPanel& header, vcl::TLabel& toggle) {
  // A height other than 158 counts as folded, so 55 goes to 158 and 158 back to 55.
  // PaintQueryHeader makes the same comparison, so both depend on this exact height.
  const bool expand = header.Height() != kItemQueryHeaderHeight;
  header.SetHeight(expand ? kItemQueryHeaderHeight : kQueryHeaderCollapsedHeight);
  toggle.SetCaption(expand ? "收起查询条件" : "展开查询条件");
  header.Invalidate();
}

void PaintQueryHeader(controls::TBrelPanel& header, vcl::TLabel& toggle) {
  vcl::TCanvas* canvas = header.Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, header.Height() == kItemQueryHeaderHeight, toggle.BoundsRect(), header.ClientRect());
}

std::string CompanyArea() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  return area;
}

void ReleaseItemView(grid::TAdvStringGrid* grid, const std::string& section,
                     std::span<const common::TGridTitle> titles, const char* routine) {
  // A std::exception from saving the widths is logged and goes no further, so the working data
  // below is released all the same.
  try {
    if (grid != nullptr) common::SaveGridColumnWidths(*grid, section, titles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + routine + "]" + e.what());
  }
  common::GetIHdsbMgr()->ReleaseWorkData();
}

void CloseAndOpenDeclarationRecords(vcl::TWinControl& view) {
  // Posted, not sent: the close waits in the message queue and OpenFunction is called without
  // waiting for it.
  win::PostMessage(view.Handle(), win::WM_CLOSE, 0, 0);
  common::GetIPlatformManager()->OpenFunction(nullptr, "M7300-01-04-02-00", "");
}

void SetRowCheckBox(grid::TAdvStringGrid& grid, int col, int row, bool checked) {
  if (grid.HasCheckBox(col, row)) grid.SetCheckBoxState(col, row, checked);
  else grid.AddCheckBox(col, row, checked);
}

rtl::ComPtr<host::IRcsbMx> ItemOfGridRow(host::IRcsbMxItems* items, int row) {
  // Row 3 shows item 2. Row 0 is the header, and the hidden row 1 of an empty list gives null
  // because 1 > 0.
  if (items == nullptr || row < 1 || row > items->GetCount()) return nullptr;
  return items->GetItem(row - 1);
}

}  // namespace velquor
