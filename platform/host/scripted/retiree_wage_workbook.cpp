/*
 * Writes retirees' wage lines to the first sheet of a workbook and reads import files back into
 * lines. Both directions rely on kRetireeHeader, and the column numbers 0 to 7 in both functions
 * follow its order, so a changed header needs both changed. On reading, the wage stays text for
 * the caller to parse.
 */
#include "host/scripted/retiree_wage_workbook.h"

#include "host/scripted/wage_workbook.h"
#include "office/workbook.h"

namespace host {

namespace {

const std::vector<std::string> kRetireeHeader = {"姓名",   "证件类型", "证件号码", "社保经办机构",
                                                 "单位编号", "人员编号", "险种类型", "缴费工资"};
constexpr char kRetireeReasonHeader[] = "错误原因";

}  // namespace

bool WriteRetireeWorkbook(const std::string& file, const std::vector<RetireeLine>& lines, std::string& error) {
  bool existed = false;
  std::unique_ptr<office::Workbook> book = OpenOrNewWorkbook(file, existed, error);
  if (!book) return false;
  office::Sheet* sheet = book->GetSheet(0);
  bool withReasons = false;
  // One line with a reason is enough to add the ninth column for the whole sheet.
  for (const RetireeLine& line : lines) withReasons = withReasons || !line.errorReason.empty();
  for (size_t column = 0; column < kRetireeHeader.size(); ++column) {
    sheet->SetCellText(static_cast<int>(column), 0, kRetireeHeader[column]);
  }
  if (withReasons) sheet->SetCellText(static_cast<int>(kRetireeHeader.size()), 0, kRetireeReasonHeader);
  int row = 1;
  for (const RetireeLine& line : lines) {
    const std::string texts[] = {line.name,       line.idType,       line.idNumber, line.agency,
                                 line.unitNumber, line.personNumber, line.typeCode};
    for (int column = 0; column < 7; ++column) sheet->SetCellText(column, row, texts[column]);
    // A negative wage, such as the default -1, means none and leaves the cell empty; 0 is written
    // as a number.
    if (line.wage < 0) {
      sheet->SetCellText(7, row, "");
    } else {
      sheet->SetCellNumber(7, row, line.wage);
    }
    if (withReasons) sheet->SetCellText(8, row, line.errorReason);
    ++row;
  }
  return SavePrivateWorkbook(*book, file, existed, error);
}

bool ReadRetireeWorkbook(const std::string& file, std::vector<RetireeImportLine>& lines, std::string& error) {
  lines.clear();
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
  // When the workbook did not open, HeaderedSheet is not called, so error still holds what
  // OpenWorkbook reported.
  office::Sheet* sheet = book ? HeaderedSheet(*book, kRetireeHeader, error) : nullptr;
  if (sheet == nullptr) return false;
  for (int row = 1; row <= sheet->LastUsedRow(); ++row) {
    RetireeImportLine read;
    // This reference points into read, so it must not be used after read is moved below.
    RetireeLine& line = read.line;
    line.name = sheet->CellText(0, row);
    line.idType = sheet->CellText(1, row);
    line.idNumber = sheet->CellText(2, row);
    line.agency = sheet->CellText(3, row);
    line.unitNumber = sheet->CellText(4, row);
    line.personNumber = sheet->CellText(5, row);
    line.typeCode = sheet->CellText(6, row);
    read.wageText = sheet->CellText(7, row);
    // A row with only codes or unit and person numbers is dropped. Blank rows are passed over
    // without ending the loop.
    if (!line.name.empty() || !line.idNumber.empty() || !read.wageText.empty()) lines.push_back(std::move(read));
  }
  if (lines.empty()) {
    error = "文件中没有数据";
    return false;
  }
  return true;
}

}  // namespace host
