#pragma once
// What the registration query views share: a list of registrations shown page by page in a grid under one
// fixed title row, and the whole list exported to a new workbook. Each view keeps its columns, texts and
// service calls.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

// The grid "grdCbdj" owned by the owner on the panel, in the house look, the titles under the widths saved in
// the section, no data row shown. The title row, the serial column and the columns isCentred names are
// centred, the rest left-justified.
grid::TAdvStringGrid* CreateRegistrationGrid(vcl::TComponent* owner, vcl::TWinControl* panel,
                                             const std::string& widthsSection,
                                             std::span<const common::TGridTitle> titles,
                                             const std::function<bool(int col)>& isCentred = nullptr);
// The title row over one hidden empty row.
void ClearRegistrationGrid(grid::TAdvStringGrid& grid);

// The cells of the registration at position (1-based over the whole list).
using RegistrationCells = std::function<std::vector<std::string>(const nlohmann::json& registration,
                                                                 int64_t position)>;
// Clears the grid, then shows up to pageSize registrations from the index first.
void ShowRegistrationPage(grid::TAdvStringGrid& grid, const nlohmann::json& registrations, int64_t first,
                          int64_t pageSize, const RegistrationCells& cellsOf);

// The export button: a save dialog proposing the file name; an existing target is refused with a warning,
// otherwise write makes it and the outcome is told ("导出成功。" or "导出失败：" and the error).
void ExportRegistrations(const std::string& proposedName,
                         const std::function<bool(const std::string& file, std::string& error)>& write);

}  // namespace velquor
