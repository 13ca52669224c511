#pragma once
// 导出 of the confirm-and-declare views: the checked rows as the grid shows them (columns from 1 on, a
// running number in place of 序号) into a copy of the generic workbook under a name not taken yet;
// columns the grid hides are left out. The control is disabled while the workbook is written.

#include <functional>
#include <span>
#include <string>

#include "common/grid_columns.h"
#include "host/rcsb_mx_intf.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TControl;
}

namespace velquor {

// Into the workbook at target: row 0 the captions of columns 1 on with the titles' widths, then for each
// ticked row a running number and the texts of columns 2 on; columns the grid hides are dropped. Raises
// with the reason when the workbook cannot be read or saved.
void WriteTickedRows(const std::string& target, grid::TAdvStringGrid& grid, std::span<const common::TGridTitle> titles,
                     const std::function<bool(int row)>& ticked);

void ExportCheckedRows(grid::TAdvStringGrid& grid, std::span<const common::TGridTitle> titles,
                       host::IRcsbMxItems* items, vcl::TControl& disabled);

}  // namespace velquor
