/*
 * Copies the generic template to the given file, then has the host's workbook service open the
 * copy, put the texts into its first sheet cell by cell and save it. A failure comes back as false
 * with a text in the error argument, and exceptions from copying or filling end up there too. The
 * workbook is closed before an unfinished copy is deleted.
 */
#include "velquor/core/template_table_export.h"

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "host/excel_service_intf.h"
#include "velquor/core/excel_error_text.h"
#include "velquor/core/export_target.h"
#include "win/path.h"

namespace velquor {

namespace {

// Fills the opened copy; false with the error text.
bool FillWorkbook(host::IExcelService& excel, const std::string& file, const TableRows& rows, std::string& error) {
  excel.CloseWorkbook();
  if (!excel.OpenWorkbook(file)) {
    error = ExcelErrorText(excel);
    return false;
  }
  rtl::ComPtr<host::IExcelWorkbook> workbook;
  excel.GetWorkbook(workbook);
  rtl::ComPtr<host::IExcelSheet> sheet;
  // Each step runs only if the one before gave an object, so a missing workbook, sheet or cell
  // area ends in the one check below.
  if (workbook != nullptr) workbook->GetSheet(0, sheet);
  rtl::ComPtr<host::IExcelCells> cells;
  if (sheet != nullptr) sheet->GetCells(cells);
  if (cells == nullptr) {
    error = "模板文件异常。";
    return false;
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col) {
      rtl::ComPtr<host::IExcelCell> cell;
      // The column goes first: rows[2][0] is written through GetCell(0, 2).
      cells->GetCell(static_cast<int>(col), static_cast<int>(row), cell);
      if (cell != nullptr) cell->SetText(rows[row][col]);
    }
  }
  if (!excel.SaveWorkbook("")) {
    error = ExcelErrorText(excel);
    return false;
  }
  return true;
}

}  // namespace

bool ExportTableToTemplate(const std::string& file, const TableRows& rows, std::string& error) {
  bool copied = false;
  bool written = false;
  auto excel = common::GetIExcelService();
  try {
    const std::string source = GenericExportTemplate();
    if (!win::FileExists(source)) {
      error = "缺少文件：\"" + source + "\"";
      return false;
    }
    copied = common::CopyToNewFile(source, file);
    // One that appeared since the question is not replaced.
    if (!copied) error = "\"" + file + "\"已经存在。";
    else written = FillWorkbook(*excel, file, rows, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  excel->CloseWorkbook();
  // A file that was there before leaves copied false, so it is not deleted.
  if (copied && !written) win::DeleteFile(file);
  return written;
}

}  // namespace velquor
