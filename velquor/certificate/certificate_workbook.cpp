/*
 * Exports records to a spreadsheet by filling a copy of a template in place. The outer function
 * checks the template, asks for the target, copies and reports the outcome; the inner one opens
 * that copy, writes all columns, deletes the unwanted ones and saves to the same path. The inner
 * one throws on failure, and the outer one turns that into a warning.
 */
#include "velquor/certificate/certificate_workbook.h"

#include <algorithm>
#include <functional>

#include "common/service_accessors.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "velquor/certificate/disabled_form.h"
#include "velquor/core/export_target.h"
#include "win/path.h"

namespace velquor {

namespace {

void SetBorderedCell(office::Sheet& sheet, int col, int row, const std::string& text, bool centred) {
  sheet.SetCellText(col, row, text);
  office::CellFormat format;
  format.thinBorder = true;
  if (centred) format.align = office::HorizontalAlign::Center;
  sheet.SetCellFormat(col, row, format);
}

}  // namespace

void WriteCertificateWorkbook(const std::string& path, std::span<const CertificateSheetColumn> columns,
                              const std::vector<std::vector<std::string>>& rows, std::vector<int> drop) {
  std::string error;
  auto book = office::OpenWorkbook(path, error);
  office::Sheet* sheet = book && book->SheetCount() > 0 ? book->GetSheet(0) : nullptr;
  // A workbook without sheets can open with no error text, hence the fallback message.
  if (sheet == nullptr) throw rtl::Exception(error.empty() ? "无法打开导出文件" : error);
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
    SetBorderedCell(*sheet, col, 0, columns[col].caption, true);
    // The cast keeps fractions: 2688 units of 1/256 character are 10.5 characters.
    sheet->SetColumnWidth(col, static_cast<double>(columns[col].width) / kSheetUnitsPerCharacter);
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col) {
      SetBorderedCell(*sheet, static_cast<int>(col), static_cast<int>(row + 1), rows[row][col], false);
    }
  }
  // Deleting a column shifts those to its right, so the highest index goes first: with 1 and 3,
  // removing 1 first would turn the old 3 into 2.
  std::sort(drop.begin(), drop.end(), std::greater<>());
  for (int col : drop) sheet->DeleteColumns(col, col);
  if (!book->SaveAs(path, error)) throw rtl::Exception(error);
}

void ExportCertificateWorkbook(vcl::TControl& view, const std::string& proposed,
                               std::span<const CertificateSheetColumn> columns,
                               const std::vector<std::vector<std::string>>& rows, std::vector<int> drop) {
  auto ui = common::GetIUIService();
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) return ui->ShowWarning("缺少文件：\"" + source + "\"", 0);
  const std::string target = ChooseXlsxTarget(proposed);
  if (target.empty() || !CopyTemplateToNew(source, target)) return;
  // Lives to the end of the function, so it also spans the closing message.
  const DisabledForm disabled(view);
  try {
    WriteCertificateWorkbook(target, columns, rows, std::move(drop));
    ui->ShowInfo("导出成功", 0);
  } catch (const std::exception& e) {
    ui->ShowWarning(std::string("导出失败：") + e.what(), 0);
  }
}

}  // namespace velquor
