#pragma once
// Writing a workbook cell through the host's workbook service.

#include <string>

#include "host/excel_service_intf.h"

namespace velquor {

// False when the sheet has no such cell.
bool SetSheetCell(host::IExcelCells& cells, int col, int row, const std::string& text);

}  // namespace velquor
