// The reception rows' workbook: every filtered row of the month, not only the page.

#include "common/service_accessors.h"
#include "office/workbook.h"
#include "velquor/core/code_texts.h"
#include "common/dictionary_tables.h"
#include "velquor/core/export_target.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/ygcbxx/ygcbxx_jsqk_cx_view.h"
#include "velquor/employee/sheet_width_units.h"
#include "common/wait_hint.h"
#include "win/path.h"

namespace velquor {

namespace {
// In the order of kReceptionFixedTitles, in units that WriteExport divides by
// kSheetWidthUnitsPerCharacter to get characters.
constexpr int kReceptionSheetFixedWidths[] = {1600, 3600, 1200, 3450, 5000, 4000, 5000, 5000};
constexpr int kReceptionSheetTypeWidth = 5000;
constexpr int kReceptionSheetUpdateTypeWidth = 4000;
}  // namespace

// The workbook starts as a copy of the template, so the template must exist before a target is
// asked for. A cancelled choice or a failed copy ends the export without a message from here.
void TFrmYgcbxxJsqkCx::btnExportClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) {
    ui->ShowWarning("缺少文件：" + source, 0);
    return;
  }
  const std::string target = ChooseXlsxTarget(loadedMonth_ + "更新数据.xlsx");
  if (target.empty() || !CopyTemplateToNew(source, target)) return;
  std::string error;
  {
    common::TWaitHint hint("正在导出，请稍候");
    // The view takes no input while its rows are written. WriteExport turns standard exceptions
    // into text, so the line that enables it again is reached after a failure too.
    SetEnabled(false);
    error = WriteExport(target);
    SetEnabled(true);
  }
  if (error.empty()) ui->ShowInfo("导出成功", 0);
  else ui->ShowWarning("导出失败：" + error, 0);
}

// Returns an empty text on success and the reason on failure; btnExportClick tells the two apart
// by that alone.
std::string TFrmYgcbxxJsqkCx::WriteExport(const std::string& target) const {
  try {
    std::string error;
    auto book = office::OpenWorkbook(target, error);
    if (!book || book->SheetCount() == 0) throw rtl::Exception(error.empty() ? "没有工作表" : error);
    office::Sheet& sheet = *book->GetSheet(0);
    int col = 0;
    for (; col < 8; ++col) {
      sheet.SetCellText(col, 0, kReceptionFixedTitles[col]);
      sheet.SetColumnWidth(col, kReceptionSheetFixedWidths[col] / kSheetWidthUnitsPerCharacter);
    }
    // col carries on from the fixed columns and ends on the column of the update type.
    for (const std::string& type : types_) {
      sheet.SetCellText(col, 0, CodeName(common::GetDictXzlx, type));
      sheet.SetColumnWidth(col++, kReceptionSheetTypeWidth / kSheetWidthUnitsPerCharacter);
    }
    sheet.SetCellText(col, 0, "更新类型");
    sheet.SetColumnWidth(col, kReceptionSheetUpdateTypeWidth / kSheetWidthUnitsPerCharacter);
    for (size_t i = 0; i < filtered_.size(); ++i) {
      // Row 0 holds the titles, so entry 0 is numbered 1 and goes to sheet row 1; the numbering
      // runs over the whole filtered list.
      const std::vector<std::string> cells = RowCells(month_.rows[filtered_[i]], i + 1);
      for (size_t c = 0; c < cells.size(); ++c) sheet.SetCellText(static_cast<int>(c), static_cast<int>(i) + 1, cells[c]);
    }
    if (!book->SaveAs(target, error)) throw rtl::Exception(error);
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace velquor
