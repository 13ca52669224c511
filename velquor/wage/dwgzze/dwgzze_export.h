#pragma once
// The unit-total-wage views' workbook export: the grid's rows (header included) as texts on the first
// sheet of a copy of the generic export template, written under a name no file has yet.

#include <string>

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// While a file of that name exists, "(n)" goes before the extension of the previous candidate, n = 2,
// 3, ..., so the suffixes accumulate: "a.xlsx", "a(2).xlsx", "a(2)(3).xlsx".
std::string NextFreeExportName(const std::string& path);

// Writes columns 0 .. columns-1 of every grid row after the save dialog (proposing defaultName); the
// template must exist ("缺少文件：" and the quoted path otherwise), the copy is created exclusively and
// a failure is reported. The caller has checked that there are rows.
void ExportTotalWageGrid(grid::TAdvStringGrid& grid, int columns, const std::string& defaultName);

}  // namespace velquor
