#pragma once
// What the registration list, its records and their details share: showing a query's total and its first
// page, filling a page's grid from the answer, and the query panel that folds.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TControl;
class TLabel;
}  // namespace vcl

namespace velquor {

class TPaging;

// "共n条记录", the page count and page 1.
void ShowQueryTotal(TPaging& paging, int32_t total);

// The answer's rows (an empty array for anything else) written into the grid from its empty state, row i
// by fill(rows[i - 1], i), each of the row height; the rows kept.
nlohmann::json FillPageGrid(grid::TAdvStringGrid& grid, nlohmann::json answer, int rowHeight,
                            const std::function<void(const nlohmann::json& row, int gridRow)>& fill);

// Whether the row's result code says the tax side refused it: neither empty nor "00000".
bool ResultRefused(const nlohmann::json& row);

// Folds or unfolds the query panel: its height and the label's caption follow.
void ToggleQueryPanel(bool& expanded, vcl::TControl& panel, vcl::TLabel& label, int expandedHeight,
                      int collapsedHeight);

}  // namespace velquor
