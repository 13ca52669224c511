// The registrations' workbook: the generic export template copied to a file that did not exist, filled
// through the host's workbook service with the 13 captions and every registration of the query (the
// link column left empty). A failed export removes the copy it made.

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "host/excel_service_intf.h"
#include "velquor/declaration/export_target.h"
#include "velquor/construction/cjdwcbdjxx_rows.h"
#include "velquor/construction/frm_cjdwcbdjxx_cx.h"
#include "win/path.h"

namespace velquor {

namespace {

using Row = std::array<std::string, kCjdwcbdjxxColumns>;

std::string ExcelError(host::IExcelService& excel) {
  std::string text;
  excel.GetErrorText(text);
  return text;
}

void WriteRow(host::IExcelCells& cells, int row, const Row& texts) {
  for (int col = 0; col < kCjdwcbdjxxColumns; ++col) {
    rtl::ComPtr<host::IExcelCell> cell;
    cells.GetCell(col, row, cell);
    if (cell != nullptr) cell->SetText(texts[col]);
  }
}

// Fills the opened copy; false with the error text.
bool FillWorkbook(host::IExcelService& excel, const std::string& file, const nlohmann::json& registrations,
                  std::string& error) {
  excel.CloseWorkbook();
  if (!excel.OpenWorkbook(file)) {
    error = ExcelError(excel);
    return false;
  }
  rtl::ComPtr<host::IExcelWorkbook> workbook;
  excel.GetWorkbook(workbook);
  rtl::ComPtr<host::IExcelSheet> sheet;
  if (workbook != nullptr) workbook->GetSheet(0, sheet);
  rtl::ComPtr<host::IExcelCells> cells;
  if (sheet != nullptr) sheet->GetCells(cells);
  if (cells == nullptr) {
    error = "模板文件异常。";
    return false;
  }
  Row captions;
  for (int col = 0; col < kCjdwcbdjxxColumns; ++col) captions[col] = CjdwcbdjxxTitles()[col].caption;
  WriteRow(*cells, 0, captions);
  CjdwcbdjxxCellTexts texts;
  for (size_t index = 0; index < registrations.size(); ++index) {
    Row row = texts.Cells(registrations[index], static_cast<int64_t>(index) + 1);
    row[kCjdwcbdjxxDetailColumn].clear();
    WriteRow(*cells, static_cast<int>(index) + 1, row);
  }
  if (!excel.SaveWorkbook("")) {
    error = ExcelError(excel);
    return false;
  }
  return true;
}

}  // namespace

bool TFrmCjdwcbdjxxCx::Export(const std::string& file, std::string& error) {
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
    else written = FillWorkbook(*excel, file, registrations_, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  excel->CloseWorkbook();
  if (copied && !written) win::DeleteFile(file);
  return written;
}

}  // namespace velquor
