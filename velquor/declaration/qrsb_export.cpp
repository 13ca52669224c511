// 导出 of the confirm-and-declare view: the checked rows as the grid shows them, into a copy of the
// generic workbook under a name not taken yet; the hidden insurance-type or levy columns are left out.

#include <memory>

#include "common/common_utils.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "office/workbook.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/export_target.h"
#include "velquor/declaration/qrsb_columns.h"
#include "velquor/declaration/qrsb_view.h"
#include "win/path.h"

namespace velquor {

namespace {

// Title widths go out times 30 in 1/256 of a character; the workbook stores characters.
constexpr double kWidthUnit = 30.0 / 256.0;
// A file appearing between the look for a free name and the copy moves the export to the next one.
constexpr int kCopyTries = 5;

std::string CopyToFreeName(const std::string& source, const std::string& chosen) {
  for (int attempt = 0; attempt < kCopyTries; ++attempt) {
    const std::string target = common::TCommonUtils::UniqueFileName(chosen);
    if (common::CopyToNewFile(source, target)) return target;
  }
  throw std::runtime_error("\"" + chosen + "\"已经存在。");
}

}  // namespace

void TFrmHdsb_Qrsb::btnExportYclxxClick(vcl::TObject*) {
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) {
    WarnUser("缺少文件：" + source);
    return;
  }
  const std::string chosen = ChooseExportTarget("社保费未申报汇总信息.xlsx", ".xlsx");
  if (chosen.empty()) return;
  btnExportYclxx->SetEnabled(false);
  try {
    const std::string target = CopyToFreeName(source, chosen);
    WriteExport(target);
    InformUser("导出成功：" + target);
  } catch (const std::exception& e) {
    WarnUser(std::string("导出失败：") + e.what());
  }
  btnExportYclxx->SetEnabled(true);
}

void TFrmHdsb_Qrsb::WriteExport(const std::string& target) {
  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(target, error);
  office::Sheet* sheet = book != nullptr ? book->GetSheet(0) : nullptr;
  if (sheet == nullptr) throw std::runtime_error(error);
  const auto& titles = QrsbColumnTitles();
  for (int col = kQrsbXh; col < kQrsbColumnCount; ++col) {
    sheet->SetCellText(col - 1, 0, titles[col].caption);
    sheet->SetColumnWidth(col - 1, titles[col].width * kWidthUnit);
  }
  int sheetRow = 0;
  for (int row = 1; items_ != nullptr && row <= items_->GetCount(); ++row) {
    if (!items_->GetItem(row - 1)->GetSelected()) continue;
    ++sheetRow;
    sheet->SetCellText(0, sheetRow, std::to_string(sheetRow));
    for (int col = kQrsbDwbh; col < kQrsbColumnCount; ++col) sheet->SetCellText(col - 1, sheetRow, grid_->Cells(col, row));
  }
  for (int col = kQrsbColumnCount - 1; col >= kQrsbXh; --col) {
    if (grid_->ColWidths(col) == 0) sheet->DeleteColumns(col - 1, col - 1);
  }
  if (!book->SaveAs(target, error)) throw std::runtime_error(error);
}

}  // namespace velquor
