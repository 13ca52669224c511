/*
 * Writes wage rows to a spreadsheet and reads an import sheet back into lines, with both
 * directions sharing one column layout. Writing opens the template at the target name or starts a
 * new workbook, fills the first sheet, and hands it to the private save together with the flag
 * that tells which case it was. That flag has to travel unchanged from opening to saving, as it
 * decides between replacing a file and claiming a new name. Failures come back as false or null
 * with a text in error.
 */
#include "host/scripted/wage_workbook.h"

#include <filesystem>

#include "host/scripted/wage_texts.h"
#include "office/workbook.h"
#include "rtl/private_file_builder.h"

namespace host {

namespace {

// The position here is the column number: the writer and the reader address the cells by fixed
// indexes 0 to 6, so a change of order or length has to be made in both.
const std::vector<std::string> kHeader = {"姓名",       "证件类型",   "证件号码",  "原缴费工资（元）",
                                          "新缴费工资（元）", "生效年月起", "生效年月止"};
constexpr char kReasonHeader[] = "错误原因";

void WriteAmount(office::Sheet& sheet, int column, int row, double amount) {
  if (amount == kNoAmount) {
    // Writing an empty text, not skipping the cell, also clears whatever a copied template held
    // there.
    sheet.SetCellText(column, row, "");
  } else {
    sheet.SetCellNumber(column, row, amount);
  }
}

// Whether anything has the name, a symbolic link too (also one that names nothing).
bool NameTaken(const std::string& file) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

}  // namespace

std::unique_ptr<office::Workbook> OpenOrNewWorkbook(const std::string& file, bool& existed, std::string& error) {
  std::error_code status;
  // The link test has to come before NameTaken, which counts a link as taken and would send it on
  // to be opened as a template.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, status))) {
    error = file + "已经存在";
    return nullptr;
  }
  existed = NameTaken(file);
  std::unique_ptr<office::Workbook> book;
  if (existed) {
    book = office::OpenWorkbook(file, error);
    if (!book) return nullptr;
  } else {
    book = office::NewWorkbook();
  }
  // WriteWageWorkbook uses sheet 0 without a null check and relies on this line.
  if (book->GetSheet(0) == nullptr) book->AddSheet("Sheet1");
  return book;
}

// The rows hold names and document numbers: the file is private from its first byte and on disk when
// the call answers. A new file takes a name no file has (a link planted there meanwhile is not followed);
// a copied template is replaced whole.
bool SavePrivateWorkbook(office::Workbook& book, const std::string& file, bool existed, std::string& error) {
  try {
    rtl::PrivateFileBuilder building(file);
    if (!book.SaveAs(building.BuildingPath(), error)) return false;
    // A template is replaced because its name was taken from the start. Without one, a false from
    // Publish is reported as the name being taken, and what is there stays.
    if (existed) {
      building.Replace();
      return true;
    }
    if (building.Publish()) return true;
    error = file + "已经存在";
    return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// Only the leading columns are compared, so a sheet with further columns passes, such as an error
// file with its eighth column of reasons. The sheet belongs to the book, which must outlive the
// pointer.
office::Sheet* HeaderedSheet(office::Workbook& book, const std::vector<std::string>& header, std::string& error) {
  office::Sheet* sheet = book.GetSheet(0);
  if (sheet == nullptr) {
    error = "文件中没有工作表";
    return nullptr;
  }
  for (size_t column = 0; column < header.size(); ++column) {
    if (sheet->CellText(static_cast<int>(column), 0) != header[column]) {
      error = "文件的列与导入模板不一致";
      return nullptr;
    }
  }
  return sheet;
}

bool WriteWageWorkbook(const std::string& file, const std::vector<WageRow>& rows, std::string& error) {
  bool existed = false;
  std::unique_ptr<office::Workbook> book = OpenOrNewWorkbook(file, existed, error);
  if (!book) return false;
  office::Sheet* sheet = book->GetSheet(0);
  // One row with a reason is enough to add the eighth column for all rows; those without one get
  // an empty text there.
  bool withReasons = false;
  for (const WageRow& row : rows) withReasons = withReasons || !row.errorReason.empty();
  for (size_t column = 0; column < kHeader.size(); ++column) sheet->SetCellText(static_cast<int>(column), 0, kHeader[column]);
  if (withReasons) sheet->SetCellText(static_cast<int>(kHeader.size()), 0, kReasonHeader);
  int line = 1;
  for (const WageRow& row : rows) {
    sheet->SetCellText(0, line, row.name);
    sheet->SetCellText(1, line, row.idType);
    sheet->SetCellText(2, line, row.idNumber);
    WriteAmount(*sheet, 3, line, row.oldWage);
    WriteAmount(*sheet, 4, line, row.newWage);
    sheet->SetCellText(5, line, row.monthFrom);
    sheet->SetCellText(6, line, row.monthTo);
    if (withReasons) sheet->SetCellText(7, line, row.errorReason);
    ++line;
  }
  return SavePrivateWorkbook(*book, file, existed, error);
}

bool ReadWageWorkbook(const std::string& file, std::vector<WageImportLine>& lines, std::string& error) {
  lines.clear();
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
  office::Sheet* sheet = book ? HeaderedSheet(*book, kHeader, error) : nullptr;
  if (sheet == nullptr) return false;
  for (int row = 1; row <= sheet->LastUsedRow(); ++row) {
    WageImportLine line;
    // Index 1 is the first row below the header and is reported as sheet row 2. Blank rows are
    // dropped but still counted, so with sheet row 3 blank the lines carry 2, 4.
    line.row = row + 1;
    line.wage.name = sheet->CellText(0, row);
    line.wage.idType = sheet->CellText(1, row);
    line.wage.idNumber = sheet->CellText(2, row);
    // The new wage stays as typed text, so the caller can judge what is no number. The old wage in
    // column 3 is not read.
    line.newWageText = sheet->CellText(4, row);
    line.wage.monthFrom = MonthOfCell(sheet->CellText(5, row));
    line.wage.monthTo = MonthOfCell(sheet->CellText(6, row));
    // A row with nothing but a document type or months counts as blank too.
    bool blank = line.wage.name.empty() && line.wage.idNumber.empty() && line.newWageText.empty();
    if (!blank) lines.push_back(std::move(line));
  }
  if (lines.empty()) {
    error = "文件中没有数据";
    return false;
  }
  return true;
}

std::string FreeErrorFileName(const std::string& file) {
  std::filesystem::path path(file);
  std::string stem = path.parent_path().string() + "/" + path.stem().string() + "_错误信息";
  std::string candidate = stem + ".xlsx";
  // For "/data/a.xlsx" the plain candidate is tried first and "(1)" only if that is taken. The
  // name is free at the moment of the check but not reserved.
  for (int i = 1; NameTaken(candidate); ++i) candidate = stem + "(" + std::to_string(i) + ").xlsx";
  return candidate;
}

}  // namespace host
