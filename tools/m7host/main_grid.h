#pragma once
// The rows a view's main grid shows: the largest grid or tree showing in a window, the view's own or one
// placed in it. Rows of a string grid below its title row count when they show and a cell of theirs has
// text (an empty grid keeps a blank or hidden row, or its title row alone); a tree counts its nodes.

#include <optional>

#include "win/window.h"

namespace grid {
class TAdvStringGrid;
}

namespace m7host {

// The rows of a string grid that count.
int StringGridRows(const grid::TAdvStringGrid& grid);

// nullopt when no grid or tree shows in the window.
std::optional<int> MainGridRows(win::HWND window);

}  // namespace m7host
