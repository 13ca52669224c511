#pragma once
// The regional adjustment's workbooks in a layout of the stand-in's own: the first sheet, row 1 the
// header, one row a line below it. Mode 0 (single monthly wage):
//   姓名 | 证件类型 | 证件号码 | （原）月缴费工资 | 月缴费工资 | 生效年月起 | 生效年月止
// mode 1 (social and medical wages):
//   姓名 | 证件类型 | 证件号码 | （原）月缴费工资（社保） | （原）月缴费工资（医保） | 月缴费工资（社保） |
//   月缴费工资（医保） | 生效年月起 | 生效年月止
// Amounts are numbers in yuan (an empty cell for none), the id type its code of table "zjlx". An export
// is imported back in the same layout; an import's error file adds the column 错误原因.

#include <cstdint>
#include <string>
#include <vector>

#include "host/jfgztz_nd_3300_intf.h"

namespace office {
class Sheet;
}  // namespace office

namespace host {

// A fixed-point amount (ten-thousandths) as a number in yuan; a negative one (none) as an empty cell.
void WriteScaledAmount(office::Sheet& sheet, int column, int row, int64_t scaled);

// Writes into the workbook at file (a copied template, or a new workbook when there is no file); false
// with the reason when it cannot.
bool WriteRegionalAdjustWorkbook(const std::string& file, int32_t mode, const RegionalAdjustRows& rows,
                                 std::string& error);

// One data line of an import file as its cell texts, in the columns of the mode.
struct RegionalImportLine {
  int32_t mode = 0;
  std::vector<std::string> cells;
  std::string reason;  // why the line was refused

  const std::string& IdTypeCode() const { return cells[1]; }
  const std::string& IdNumber() const { return cells[2]; }
  const std::string& MonthFrom() const { return cells[cells.size() - 2]; }
  const std::string& MonthTo() const { return cells.back(); }
  // The typed new wage of the part; null when the mode has no such column.
  const std::string* NewWageCell(RegionalWagePart part) const;
};

// The lines of an import file (blank lines skipped); false with the reason for no workbook, a header
// that is not the mode's or no lines.
bool ReadRegionalImportLines(const std::string& file, int32_t mode, std::vector<RegionalImportLine>& lines,
                             std::string& error);
// The refused lines with their reasons in a new workbook at file, 0600, never replacing a file.
bool WriteRegionalImportErrors(const std::string& file, int32_t mode, const std::vector<RegionalImportLine>& lines,
                               std::string& error);

}  // namespace host
