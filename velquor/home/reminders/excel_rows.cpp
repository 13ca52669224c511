/*
 * Copies a template to a new file and fills the active sheet of the copy through the host's
 * workbook service. The copy comes first, then the workbook is opened, written, saved and closed.
 * Errors the service reports and exceptions thrown on the way both come back as a failure text.
 * The service's calls name no workbook, so they act on the one it has open.
 */
#include "velquor/home/reminders/excel_rows.h"

#include <exception>

#include "common/new_file_copy.h"
#include "host/excel_service_intf.h"

namespace velquor {

namespace {

std::string ExcelError(host::IExcelService& excel) {
  std::string text;
  excel.GetErrorText(text);
  return text;
}

// The service takes the column before the row, both counted from 0.
void SetCell(host::IExcelCells& cells, int col, int row, const std::string& text) {
  rtl::ComPtr<host::IExcelCell> cell;
  cells.GetCell(col, row, cell);
  if (cell != nullptr) cell->SetText(text);
}

std::string WriteOpened(host::IExcelService& excel, const std::string& file, const TextRows& rows) {
  // Closes whatever workbook the service may still have open from earlier use.
  excel.CloseWorkbook();
  if (!excel.OpenWorkbook(file)) return ExcelError(excel);
  rtl::ComPtr<host::IExcelSheet> sheet;
  excel.GetActiveSheet(sheet);
  rtl::ComPtr<host::IExcelCells> cells;
  if (sheet != nullptr) sheet->GetCells(cells);
  if (cells == nullptr) return "模板文件异常。";
  // Clears the old header over the sheet's whole width, since it may be wider than the new one:
  // with 12 old columns and 10 titles, two old captions would remain. Lower rows are not cleared.
  for (int col = 0; col < sheet->GetColumnCount(); ++col) SetCell(*cells, col, 0, "");
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col) {
      SetCell(*cells, static_cast<int>(col), static_cast<int>(row), rows[row][col]);
    }
  }
  return excel.SaveWorkbook("") ? std::string() : ExcelError(excel);
}

}  // namespace

std::string WriteRowsToWorkbook(host::IExcelService& excel, const std::string& file, const TextRows& rows) {
  std::string failure;
  try {
    failure = WriteOpened(excel, file, rows);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  try {
    excel.CloseWorkbook();
  } catch (const std::exception&) {
    // Closing is tidying up; its failure changes nothing of the export.
  }
  return failure;
}

RowsExport ExportRowsFromTemplate(host::IExcelService& excel, const std::string& templateFile,
                                  const std::string& file, const TextRows& rows, std::string& failure) {
  try {
    // False means the target already exists; other trouble with copying arrives as an exception
    // and becomes Failed.
    if (!common::CopyToNewFile(templateFile, file)) return RowsExport::FileExists;
  } catch (const std::exception& e) {
    failure = e.what();
    return RowsExport::Failed;
  }
  failure = WriteRowsToWorkbook(excel, file, rows);
  return failure.empty() ? RowsExport::Written : RowsExport::Failed;
}

}  // namespace velquor
