/*
 * Copies the generic template to a free name, then fills the copy from the ticked grid rows and
 * saves it in place. ExportCheckedRows handles the choice of file, the disabled control and the
 * messages; WriteTickedRows does the writing and reports trouble by throwing, which the caller
 * turns into a warning.
 */
#include "velquor/declaration/checked_rows_export.h"

#include <memory>
#include <stdexcept>

#include "common/common_utils.h"
#include "common/new_file_copy.h"
#include "common/user_messages.h"
#include "grid/adv_string_grid.h"
#include "office/workbook.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/core/export_target.h"
#include "win/path.h"

namespace velquor {

namespace {

// Title widths go out times 30 in 1/256 of a character; the workbook stores characters.
constexpr double kWidthUnit = 30.0 / 256.0;
// A file appearing between the look for a free name and the copy moves the export to the next one.
constexpr int kCopyTries = 5;

// Each try asks for a free name again, since another file may have taken the last one; after five
// failed copies it throws.
std::string CopyToFreeName(const std::string& source, const std::string& chosen) {
  for (int attempt = 0; attempt < kCopyTries; ++attempt) {
    const std::string target = common::TCommonUtils::UniqueFileName(chosen);
    if (common::CopyToNewFile(source, target)) return target;
  }
  throw std::runtime_error("\"" + chosen + "\"已经存在。");
}

}  // namespace

void WriteTickedRows(const std::string& target, grid::TAdvStringGrid& grid, std::span<const common::TGridTitle> titles,
                     const std::function<bool(int row)>& ticked) {
  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(target, error);
  office::Sheet* sheet = book != nullptr ? book->GetSheet(0) : nullptr;
  if (sheet == nullptr) throw std::runtime_error(error);
  const int columns = static_cast<int>(titles.size());
  // Grid column 0 is not exported, so grid column n lands in sheet column n - 1. A title width of
  // 80 becomes 80 * 30 / 256 = 9.375 characters.
  for (int col = 1; col < columns; ++col) {
    sheet->SetCellText(col - 1, 0, titles[col].caption);
    sheet->SetColumnWidth(col - 1, titles[col].width * kWidthUnit);
  }
  int sheetRow = 0;
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (!ticked(row)) continue;
    // Counted apart from the grid row, so unticked rows leave no gaps: ticked grid rows 2 and 5
    // become sheet rows 1 and 2.
    ++sheetRow;
    sheet->SetCellText(0, sheetRow, std::to_string(sheetRow));
    for (int col = 2; col < columns; ++col) sheet->SetCellText(col - 1, sheetRow, grid.Cells(col, row));
  }
  // Goes from right to left, because a deletion shifts the columns to its right and would spoil
  // the indexes still to be visited.
  for (int col = columns - 1; col >= 1; --col) {
    if (grid.ColWidths(col) == 0) sheet->DeleteColumns(col - 1, col - 1);
  }
  if (!book->SaveAs(target, error)) throw std::runtime_error(error);
}

void ExportCheckedRows(grid::TAdvStringGrid& grid, std::span<const common::TGridTitle> titles,
                       host::IRcsbMxItems* items, vcl::TControl& disabled) {
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) {
    common::Warn("缺少文件：" + source);
    return;
  }
  const std::string chosen = ChooseExportTarget("社保费未申报汇总信息.xlsx", ".xlsx");
  if (chosen.empty()) return;
  disabled.SetEnabled(false);
  try {
    const std::string target = CopyToFreeName(source, chosen);
    WriteTickedRows(target, grid, titles, [items](int row) {
      // Grid row 1 shows item 0; grid rows past the last item count as not ticked.
      return items != nullptr && row <= items->GetCount() && items->GetItem(row - 1)->GetSelected();
    });
    common::Inform("导出成功：" + target);
  } catch (const std::exception& e) {
    common::Warn(std::string("导出失败：") + e.what());
  }
  disabled.SetEnabled(true);
}

}  // namespace velquor
