#pragma once
// The refund views' exports: a new copy of the generic export template, its first sheet written with
// the grid's titles (widths from the titles) and one row per record, saved. The copy is created only
// when the name is free, and a failure on the way removes it, so that no half-written workbook stays.

#include <functional>
#include <string>
#include <vector>

#include "common/grid_columns.h"

namespace velquor {

// The text of a data cell: record index (from 0), column.
using ExportCellText = std::function<std::string(size_t record, int col)>;

// False with the error text; an existing target is never replaced.
bool ExportRecordsToNewWorkbook(const std::string& target, const std::vector<common::TGridTitle>& titles,
                                size_t records, const ExportCellText& cell, std::string& error);

// The whole export: the template's presence ("缺少文件：" + path), the save dialog with the proposed
// name, the next free name, and "导出成功：" + path or "导出失败：" + reason told.
void ExportRecordsWithDialog(const std::string& proposed, const std::vector<common::TGridTitle>& titles,
                             size_t records, const ExportCellText& cell);

}  // namespace velquor
