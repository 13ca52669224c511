#pragma once
// The "Workbook" stream of an .xls (BIFF8): sheet names, texts and numbers, merges, column widths
// and hidden columns; a regular and a bold font, the default formats and one cell format per distinct
// alignment, border and weight asked. Positions beyond BIFF8's grid (65536 rows,
// 256 columns) or a text too long for one record raise rtl::Exception.

#include <string>
#include <vector>

namespace office {

class GridSheet;

std::string BiffWorkbookStream(const std::vector<const GridSheet*>& sheets);

}  // namespace office
