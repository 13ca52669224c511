/*
 * Copies a template workbook to a free file name and fills its first sheet with the grid's texts,
 * cell by cell. ExportTotalWageGrid runs the steps in order: template check, save dialog, free
 * name, copy, then WriteRows, which opens the copy and saves it under the same name. WriteRows
 * hands its failures back as text, so success or failure of the writing is shown in one place, at
 * the end of ExportTotalWageGrid.
 */
#include "velquor/wage/dwgzze/dwgzze_export.h"

#include <exception>
#include <memory>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "grid/adv_string_grid.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/export_target.h"
#include "velquor/core/association_texts.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr int kUnitWageRowsPerDelay = 20;

std::string WriteRows(grid::TAdvStringGrid& grid, int columns, const std::string& target) {
  try {
    std::string error;
    auto book = office::OpenWorkbook(target, error);
    // A workbook that opens but has no sheet can leave error empty, hence the fixed text.
    if (!book || book->SheetCount() == 0) throw rtl::Exception(error.empty() ? "没有工作表" : error);
    office::Sheet& sheet = *book->GetSheet(0);
    rtl::ComPtr<host::IProgressView> progress = HostProgressView();
    if (progress) progress->ShowProgress("正在导出", grid.RowCount(), "进度");
    for (int row = 0; row < grid.RowCount(); ++row) {
      if (row % kUnitWageRowsPerDelay == 0) common::TCommonUtils::Delay(0);
      if (progress) progress->SetPosition(row);
      for (int col = 0; col < columns; ++col) sheet.SetCellText(col, row, grid.Cells(col, row));
    }
    // The result is held back so that the progress view is closed before a failed save throws.
    const bool saved = book->SaveAs(target, error);
    if (progress) progress->CloseProgress();
    if (!saved) throw rtl::Exception(error);
    return {};
  } catch (const std::exception& e) {
    if (rtl::ComPtr<host::IProgressView> progress = HostProgressView()) progress->CloseProgress();
    return e.what();
  }
}

}  // namespace

std::string NextFreeExportName(const std::string& path) {
  std::string candidate = path;
  for (int n = 2; win::FileExists(candidate); ++n) {
    const size_t dot = candidate.find_last_of('.');
    const size_t slash = candidate.find_last_of("\\/");
    // A dot before the last slash belongs to a folder: "C:\v1.2\list" has no extension, so the
    // suffix goes to the end and gives "C:\v1.2\list(2)".
    const size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? candidate.size() : dot;
    candidate.insert(at, "(" + std::to_string(n) + ")");
  }
  return candidate;
}

void ExportTotalWageGrid(grid::TAdvStringGrid& grid, int columns, const std::string& defaultName) {
  auto ui = common::GetIUIService();
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) {
    ui->ShowWarning("缺少文件：\"" + source + "\"", 0);
    return;
  }
  const std::string chosen = ChooseXlsxTarget(defaultName);
  // An empty name ends the export without a message.
  if (chosen.empty()) return;
  const std::string target = NextFreeExportName(chosen);
  if (!CopyTemplateToNew(source, target)) return;
  const std::string error = WriteRows(grid, columns, target);
  if (error.empty()) ui->ShowInfo("导出成功", 0);
  else ui->ShowWarning("导出失败：" + error, 0);
}

}  // namespace velquor
