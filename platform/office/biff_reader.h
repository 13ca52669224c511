#pragma once
// Reads the cells of a BIFF8 workbook stream (the "Workbook" stream of an .xls): each worksheet's texts
// and numbers, a number whose cell format is a date or a time as the text a spreadsheet shows
// (ShownDate), a formula as its last result, a truth value as 1 or 0. Every length and index comes from
// the file and is checked before it is used: a damaged or hostile stream ends in EBiffError.

#include <memory>
#include <string_view>
#include <vector>

#include "office/grid_sheet.h"
#include "rtl/exception.h"

namespace office {

// What was wrong and at which record offset, never the file's content.
class EBiffError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// A workbook whose content is encrypted (a FILEPASS record): nothing of it can be read.
class EBiffEncrypted : public EBiffError {
public:
  using EBiffError::EBiffError;
};

// The sheets in their workbook order. maxCells caps the cells read in all (EBiffError beyond it).
std::vector<std::unique_ptr<GridSheet>> ReadBiffWorkbook(std::string_view stream, size_t maxCells);

}  // namespace office
