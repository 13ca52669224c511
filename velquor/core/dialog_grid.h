#pragma once
// The read-only grids of the declaration dialogs: a header row in the header colour over white rows,
// no fixed column, one empty row until filled.

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr unsigned kDialogGridHeaderColor = 15789033;

void SetUpDialogGrid(grid::TAdvStringGrid& grid, int columns);

}  // namespace velquor
