#pragma once
// The declarations' grid of the construction unit's confirmation and result dialogs: 序号, the number of
// items, the tax office, the project numbers (several one per line in a taller row) and the total, and in
// the result dialog the status and, for a failed declaration, its reason.

#include <span>
#include <string>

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

std::span<const common::TGridTitle> CjdwDeclarationTitles(bool withResult);
grid::TAdvStringGrid* CreateCjdwDeclarationGrid(vcl::TComponent* owner, vcl::TWinControl* panel, bool withResult,
                                                const std::string& widthsSection);
void FillCjdwDeclarationGrid(grid::TAdvStringGrid& grid, const nlohmann::json& declarations, bool withResult);
// The widths kept; a failure is logged under the routine.
void SaveCjdwDeclarationGrid(grid::TAdvStringGrid* grid, bool withResult, const std::string& widthsSection,
                             const char* routine);

}  // namespace velquor
