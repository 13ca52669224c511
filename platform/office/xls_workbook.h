#pragma once
// An .xls (BIFF8 in a compound file): read by FreeXL into memory, written by the BIFF8 writer. Reading
// keeps cell values and sheet names only; a written .xls carries the values, cell formats, merges and
// column settings asked.

#include <memory>
#include <string>

#include "office/workbook.h"

namespace office {

std::unique_ptr<Workbook> OpenXls(const std::string& path, std::string& error);
// A new workbook with no sheet, saved as .xls.
std::unique_ptr<Workbook> NewXlsWorkbook();

}  // namespace office
