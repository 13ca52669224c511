#pragma once
// An .xls (BIFF8 in a compound file): read into memory by the bounded readers of the container and the
// records (a damaged or hostile file ends in the open's error text), written by the BIFF8 writer.
// Reading keeps cell values and sheet names only; a written .xls carries the values, cell formats,
// merges and column settings asked. Older BIFF versions (before Excel 97) are refused as not a workbook.

#include <memory>
#include <string>

#include "office/workbook.h"

namespace office {

std::unique_ptr<Workbook> OpenXls(const std::string& path, std::string& error);
// A new workbook with no sheet, saved as .xls.
std::unique_ptr<Workbook> NewXlsWorkbook();

}  // namespace office
