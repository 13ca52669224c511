/*
 * Writes grid titles and record texts into a fresh copy of a template workbook.
 * ExportRecordsWithDialog settles the target name and reports the result, while
 * ExportRecordsToNewWorkbook does the file work and turns exceptions into an error text. The cell
 * callback supplies the data, so the sheet code needs no knowledge of the records.
 */
#include "velquor/refund/refund_workbook_export.h"

#include "common/common_utils.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "velquor/core/export_target.h"
#include "win/path.h"

namespace velquor {

namespace {

// The export widths are the titles' widths in the original's units, 256 to a character.
constexpr double kExportWidthFactor = 30;

}  // namespace

bool ExportRecordsToNewWorkbook(const std::string& target, const std::vector<common::TGridTitle>& titles,
                                size_t records, const ExportCellText& cell, std::string& error) {
  bool created = false;
  try {
    // Stays false if the copy throws, so the handler below does not delete a file this call did
    // not create.
    created = common::CopyToNewFile(GenericExportTemplate(), target);
    if (!created) {
      error = "\"" + target + "\"已经存在。";
      return false;
    }
    auto book = office::OpenWorkbook(target, error);
    if (!book || book->SheetCount() == 0) throw rtl::Exception(error.empty() ? "模板无工作表" : error);
    office::Sheet& sheet = *book->GetSheet(0);
    for (int col = 0; col < static_cast<int>(titles.size()); ++col) {
      sheet.SetCellText(col, 0, titles[col].caption);
      // At 256 units to a character, a title width of 128 becomes 128 * 30 / 256 = 15 characters.
      sheet.SetColumnWidth(col, titles[col].width * kExportWidthFactor / kSheetUnitsPerCharacter);
    }
    for (size_t record = 0; record < records; ++record) {
      for (int col = 0; col < static_cast<int>(titles.size()); ++col) {
        // Record 0 goes to sheet row 1, below the titles.
        sheet.SetCellText(col, static_cast<int>(record) + 1, cell(record, col));
      }
    }
    if (!book->SaveAs(target, error)) throw rtl::Exception(error);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    // The workbook object is local to the try block and already destroyed here, before the file is
    // deleted.
    if (created) win::DeleteFile(target);
    return false;
  }
}

void ExportRecordsWithDialog(const std::string& proposed, const std::vector<common::TGridTitle>& titles,
                             size_t records, const ExportCellText& cell) {
  auto ui = common::GetIUIService();
  const std::string source = GenericExportTemplate();
  // Checked before the save dialog, so the user is not asked for a name in vain.
  if (!win::FileExists(source)) {
    ui->ShowWarning("缺少文件：" + source, 0);
    return;
  }
  const std::string chosen = ChooseXlsxTarget(proposed);
  if (chosen.empty()) return;
  const std::string target = common::TCommonUtils::UniqueFileName(chosen);
  std::string error;
  if (ExportRecordsToNewWorkbook(target, titles, records, cell, error)) ui->ShowInfo("导出成功：" + target, 0);
  else ui->ShowWarning("导出失败：" + error, 0);
}

}  // namespace velquor
