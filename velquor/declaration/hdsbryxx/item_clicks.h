#pragma once
// What the confirm-and-declare grids do with a click on an item: the check boxes of a group merged and
// followed by the items, the persons behind the payer count (downloaded first when the user agrees) and
// the remark (edited for special payments, else only read).

#include <functional>

#include "host/rcsb_mx_intf.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TFont;
}

namespace velquor {

// Adjacent items of one group share one check-box cell (column 0) spanning their rows.
void MergeGroupCheckBoxes(grid::TAdvStringGrid& grid, host::IRcsbMxItems& items);
// Every item takes the state of its row's (merged) check box.
void ItemsFollowCheckBoxes(grid::TAdvStringGrid& grid, host::IRcsbMxItems& items);
// After a check box changed: the header and groups made consistent, the items following, their totals.
struct ChosenTotals;
ChosenTotals FollowCheckBoxChange(grid::TAdvStringGrid& grid, host::IRcsbMxItems& items, int row, bool checked);
// A link cell's font: the link colour, underlined.
void DrawAsLink(vcl::TFont& font);
// The persons of an item with details; hint shows what covers the download (true) and takes it down.
void OpenItemPersons(host::IRcsbMx& item, const std::function<void(bool)>& hint);
// The remark of the item in the grid's cell.
void ClickItemRemark(grid::TAdvStringGrid& grid, int col, int row, host::IRcsbMx& item);

}  // namespace velquor
