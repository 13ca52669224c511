#pragma once
// 导出 of the confirm-and-declare views: the checked rows as the grid shows them (columns from 1 on, a
// running number in place of 序号) into a copy of the generic workbook under a name not taken yet;
// columns the grid hides are left out. The control is disabled while the workbook is written.

#include <span>

#include "common/grid_columns.h"
#include "host/rcsb_mx_intf.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TControl;
}

namespace velquor {

void ExportCheckedRows(grid::TAdvStringGrid& grid, std::span<const common::TGridTitle> titles,
                       host::IRcsbMxItems* items, vcl::TControl& disabled);

}  // namespace velquor
