// The persons list saved as a workbook: a copy of the generic export template, made only where no file
// stands, its first sheet filled with the captions and every row as the list shows them (the row number
// plain), the hidden reduction and due columns deleted.

#include <memory>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "grid/virtual_string_tree.h"
#include "host/typed_tables_intf.h"
#include "office/workbook.h"
#include "velquor/core/export_target.h"
#include "velquor/core/file_names.h"
#include "common/wait_hint.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/core/row_names.h"
#include "win/path.h"

namespace velquor {

namespace {

// Sheet widths are in characters; the list's pixels times 30 are in 1/256 of a character.
constexpr double kSheetWidthPerPixel = 30.0 / 256.0;

}  // namespace

// The levy sub-item of the (first) item with its period: "<sub-item>_<from>至<to>_未申报信息明细.xlsx".
std::string TfrmHdsbryxx::ProposedExportName() {
  std::string subItem;
  host::IRcsbMx& item = *items_.front();
  common::DictTable table;
  common::GetDictZsxm(table);
  if (auto levy = table ? table.As<host::IZsxmTable>() : nullptr; levy != nullptr) {
    levy->GetZsxmName(ItemText(item, &host::IRcsbMx::GetZsxmDm), ItemText(item, &host::IRcsbMx::GetZspmDm), "", 1,
                      subItem);
  }
  return FileNamePart(subItem) + "_" + FileNamePart(ItemText(item, &host::IRcsbMx::GetSsqq)) + "至" +
         FileNamePart(ItemText(item, &host::IRcsbMx::GetSsqz)) + "_未申报信息明细.xlsx";
}

void TfrmHdsbryxx::btnExportClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) return ui->ShowWarning("导出失败：模板文件不存在。", 0);
  if (items_.empty()) return;
  const nlohmann::json rows = LoadRows(-1, -1);
  const std::string target = ChooseXlsxTarget(ProposedExportName());
  if (target.empty()) return;
  if (!CopyTemplateToNew(source, target, CopyFailureText::kPlain)) return;
  WriteExport("正在导出", "导出成功。", [&](std::string& error) { return ExportToXls(target, rows, error); });
}

bool TfrmHdsbryxx::ExportToXls(const std::string& file, const nlohmann::json& rows, std::string& error) {
  try {
    std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
    if (book == nullptr || book->GetSheet(0) == nullptr) throw std::runtime_error(error.empty() ? "模板文件异常。" : error);
    office::Sheet& sheet = *book->GetSheet(0);
    for (int col = 0; col < kRyxxColumnCount; ++col) {
      sheet.SetCellText(col, 0, RyxxColumns()[col].caption);
      sheet.SetColumnWidth(col, vstRyxx->Header().Column(col).Width() * kSheetWidthPerPixel);
    }
    for (size_t index = 0; index < rows.size(); ++index) {
      const int row = static_cast<int>(index) + 1;
      auto texts = names_->Texts(rows[index], row, static_cast<int64_t>(rows.size()));
      texts[0] = std::to_string(row);
      for (int col = 0; col < kRyxxColumnCount; ++col) sheet.SetCellText(col, row, texts[col]);
    }
    if (!ReductionColumnsShown()) sheet.DeleteColumns(kRyxxColJmfe, kRyxxColYbtfe);
    if (!book->SaveAs(file, error)) throw std::runtime_error(error);
    return true;
  } catch (const std::exception& e) {
    error = std::string("导出异常：") + e.what();
    common::LogError(std::string("[TfrmHdsbryxx.exportToXls]异常：") + e.what());
    return false;
  }
}

}  // namespace velquor
