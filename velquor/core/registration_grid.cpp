/*
 * Sets up, clears and fills a paged grid of registrations and runs the export of the list. A grid
 * from CreateRegistrationGrid starts in the cleared state, and ShowRegistrationPage returns to
 * that state before it writes a page. The views supply the differing parts as callbacks: cell
 * texts, centred columns and the writing of the workbook.
 */
#include "velquor/core/registration_grid.h"

#include <algorithm>

#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/export_target.h"
#include "velquor/core/view_look.h"
#include "win/path.h"

namespace velquor {

grid::TAdvStringGrid* CreateRegistrationGrid(vcl::TComponent* owner, vcl::TWinControl* panel,
                                             const std::string& widthsSection,
                                             std::span<const common::TGridTitle> titles,
                                             const std::function<bool(int col)>& isCentred) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName("grdCbdj");
  common::InitGridStyle(*grid, panel, kHouseGridRowHeight, kHouseGridFontSize);
  grid->SetColCount(static_cast<int>(titles.size()));
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  common::ApplyGridTitles(*grid, widthsSection, titles);
  ClearRegistrationGrid(*grid);
  // isCentred is captured by value because the handler outlives this call; an empty function is
  // allowed and centres no further column.
  grid->OnGetAlignment = [isCentred](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    const bool centred = row == 0 || col == 0 || (isCentred && isCentred(col));
    h = centred ? vcl::taCenter : vcl::taLeftJustify;
  };
  return grid;
}

void ClearRegistrationGrid(grid::TAdvStringGrid& grid) {
  // A grid with a fixed row needs at least one row below it, so the emptied row stays and is
  // hidden by a height of 0.
  grid.SetRowCount(2);
  grid.ClearRows(1, 1);
  grid.SetRowHeights(1, 0);
}

void ShowRegistrationPage(grid::TAdvStringGrid& grid, const nlohmann::json& registrations, int64_t first,
                          int64_t pageSize, const RegistrationCells& cellsOf) {
  ClearRegistrationGrid(grid);
  // With 45 registrations, pageSize 20 and first 40, count is 5 and the positions shown are 41 to
  // 45. With first 60 it is -15, and the grid stays cleared.
  const int64_t count = std::min<int64_t>(pageSize, static_cast<int64_t>(registrations.size()) - first);
  if (first < 0 || count <= 0) return;
  grid.SetRowCount(static_cast<int>(count) + 1);
  for (int64_t i = 0; i < count; ++i) {
    const int row = static_cast<int>(i) + 1;
    // Needed for row 1 above all, which clearing has just set to height 0.
    grid.SetRowHeights(row, kHouseGridRowHeight);
    const std::vector<std::string> cells = cellsOf(registrations[static_cast<size_t>(first + i)], first + i + 1);
    for (size_t col = 0; col < cells.size(); ++col) grid.SetCells(static_cast<int>(col), row, cells[col]);
  }
}

void ExportRegistrations(const std::string& proposedName,
                         const std::function<bool(const std::string& file, std::string& error)>& write) {
  const std::string target = ChooseXlsxTarget(proposedName);
  if (target.empty()) return;
  auto ui = common::GetIUIService();
  if (win::FileExists(target)) return ui->ShowWarning("\"" + target + "\"已经存在。", 0);
  std::string error;
  if (write(target, error)) ui->ShowInfo("导出成功。", 0);
  else ui->ShowWarning("导出失败：" + error, 0);
}

}  // namespace velquor
