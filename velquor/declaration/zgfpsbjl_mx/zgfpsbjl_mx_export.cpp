// The batched record's employee list saved as a workbook: a copy of the generic export template, made
// only where no file stands, filled through the host's workbook service with the 18 captions and every
// row under the last query's condition.

#include <memory>

#include <nlohmann/json.hpp>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "host/excel_service_intf.h"
#include "velquor/core/excel_error_text.h"
#include "velquor/core/export_target.h"
#include "velquor/declaration/zgfpsbjl_mx/zgfpsbjl_mx_columns.h"
#include "velquor/declaration/zgfpsbjl_mx/zgfpsbjl_mx_dialog.h"
#include "win/path.h"

namespace velquor {

namespace {

// Only a proposal for the file chooser; the user's choice decides the path.
constexpr char kProposedWorkbookName[] = "职工分批申报记录明细.xlsx";

// Serves the captions and the employees alike. Rows and columns count from 0, and GetCell takes
// the column first. A cell the service does not hand out is skipped, and the rest of the row is
// still written.
void WriteEmployeeRow(host::IExcelCells& cells, int row, const std::array<std::string, kZgfpsbMxColumnCount>& texts) {
  for (int col = 0; col < kZgfpsbMxColumnCount; ++col) {
    rtl::ComPtr<host::IExcelCell> cell;
    cells.GetCell(col, row, cell);
    if (cell != nullptr) cell->SetText(texts[col]);
  }
}

}  // namespace

void TFrmZgfpsbjlMx::N1Click(vcl::TObject*) {
  const std::string target = ChooseXlsxTarget(kProposedWorkbookName);
  if (target.empty()) return;
  auto ui = common::GetIUIService();
  // Refuses an existing file before any work starts. ExportList meets the same case again through
  // CopyToNewFile, which covers a file that appears in between.
  if (win::FileExists(target)) return ui->ShowWarning("\"" + target + "\"已经存在。", 0);
  std::string failure;
  // A thrown error and a returned reason end up in the same string, so the user gets one kind of
  // failure message for both.
  try {
    failure = ExportList(target);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure.empty()) ui->ShowInfo("导出成功。", 0);
  else ui->ShowWarning("导出失败：" + failure, 0);
}

std::string TFrmZgfpsbjlMx::ExportList(const std::string& file) {
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) return "模板文件【" + source + "】不存在。";
  if (!common::CopyToNewFile(source, file)) return "\"" + file + "\"已经存在。";
  auto excel = common::GetIExcelService();
  // Closes whatever workbook the service still holds before the new copy is opened.
  excel->CloseWorkbook();
  if (!excel->OpenWorkbook(file)) return ExcelErrorText(*excel);
  rtl::ComPtr<host::IExcelSheet> sheet;
  excel->GetActiveSheet(sheet);
  if (sheet == nullptr) return "模板文件异常。";
  rtl::ComPtr<host::IExcelCells> cells;
  sheet->GetCells(cells);
  if (cells == nullptr) return "模板文件异常。";
  std::array<std::string, kZgfpsbMxColumnCount> captions;
  // Takes the captions from the grid's own titles, so the sheet and the screen show the same
  // columns in the same order.
  for (int col = 0; col < kZgfpsbMxColumnCount; ++col) captions[col] = ZgfpsbMxColumnTitles()[col].caption;
  WriteEmployeeRow(*cells, 0, captions);
  nlohmann::json rows = nlohmann::json::array();
  // GotoPage passes a real page and size here; the pair of -1 asks for the rows without paging.
  common::GetIHdsbMgr()->LoadZgfpsbMx(Condition(), rows, -1, -1);
  const ZgfpsbMxRowTexts names;
  if (rows.is_array()) {
    for (size_t index = 0; index < rows.size(); ++index) {
      // The first employee goes to sheet row 1, below the captions in row 0, and is numbered 1. No
      // page offset is added, unlike in GotoPage.
      WriteEmployeeRow(*cells, static_cast<int>(index) + 1, names.Texts(rows[index], static_cast<int64_t>(index) + 1));
    }
  }
  if (!excel->SaveWorkbook("")) return ExcelErrorText(*excel);
  excel->CloseWorkbook();
  return "";
}

}  // namespace velquor
