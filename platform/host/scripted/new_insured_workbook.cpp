/*
 * Writes and reads the wage list as a sheet under one header row, both directions using the same
 * header list. Writing hands a fill step to WritePrivateWorkbook, which deals with the file
 * itself; reading opens the book, gets the sheet by its header and collects the lines that carry
 * an ID number. Cells are addressed by column number, so the header list, FillSheet and the reader
 * must change together.
 */
#include "host/scripted/new_insured_workbook.h"

#include <memory>

#include "host/scripted/private_workbook.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_workbook.h"
#include "office/sheet.h"
#include "office/workbook.h"

namespace host {

namespace {

const std::vector<std::string> kNewInsuredHeader = {"姓名",           "证件类型",         "证件号码",
                                                    "缴费年度",       "月缴费工资",       "月缴费工资(社保)",
                                                    "月缴费工资(医保)", "生效年月起", "生效年月止"};

// A negative amount means none and leaves the cell empty; zero is an amount and is written.
// Amounts are held multiplied by 10000, so 12345600 is written as 1234.56.
void WriteKnownAmount(office::Sheet& sheet, int column, int row, int64_t scaled) {
  if (scaled < 0) return;
  sheet.SetCellNumber(column, row, static_cast<double>(scaled) / 10000);
}

void FillSheet(office::Sheet& sheet, const NewInsuredWageRows& rows, const std::string& totals) {
  for (size_t column = 0; column < kNewInsuredHeader.size(); ++column) {
    sheet.SetCellText(static_cast<int>(column), 0, kNewInsuredHeader[column]);
  }
  int line = 1;
  for (const NewInsuredWageRow& row : rows) {
    sheet.SetCellText(0, line, row.name);
    sheet.SetCellText(1, line, row.idTypeCode);
    sheet.SetCellText(2, line, row.idNumber);
    sheet.SetCellText(3, line, row.year);
    WriteKnownAmount(sheet, 4, line, row.wage);
    WriteKnownAmount(sheet, 5, line, row.socialWage);
    WriteKnownAmount(sheet, 6, line, row.medicalWage);
    sheet.SetCellText(7, line, row.monthFrom);
    sheet.SetCellText(8, line, row.monthTo);
    ++line;
  }
  // By now line is one past the last row: after two rows the totals go to row index 3, in column 0
  // only.
  if (!totals.empty()) sheet.SetCellText(0, line, totals);
}

}  // namespace

bool WriteNewInsuredWorkbook(const std::string& file, const NewInsuredWageRows& rows, const std::string& totals,
                             std::string& error) {
  return WritePrivateWorkbook(file, [&](office::Sheet& sheet) { FillSheet(sheet, rows, totals); }, error);
}

bool ReadNewInsuredWorkbook(const std::string& file, std::vector<NewInsuredImportLine>& lines, std::string& error) {
  lines.clear();
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
  office::Sheet* sheet = book ? HeaderedSheet(*book, kNewInsuredHeader, error) : nullptr;
  if (sheet == nullptr) return false;
  for (int row = 1; row <= sheet->LastUsedRow(); ++row) {
    NewInsuredImportLine line{sheet->CellText(2, row), MonthOfCell(sheet->CellText(7, row)), sheet->CellText(4, row),
                              sheet->CellText(5, row), sheet->CellText(6, row)};
    // Skips blank lines and also the totals line of an export, whose text stands in column 0 and
    // not in the ID column.
    if (!line.idNumber.empty()) lines.push_back(std::move(line));
  }
  if (lines.empty()) {
    error = "文件中没有数据";
    return false;
  }
  return true;
}

}  // namespace host
