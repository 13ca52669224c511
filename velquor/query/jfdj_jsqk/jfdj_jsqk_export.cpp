// The export of TfrmZgjfdjxxjsqkCx: the pages not fetched yet are fetched silently, then every record of
// every page goes, in order, into a new copy of the sub-application's acceptance workbook below its title
// row; the group column leaves the sheet when the unit keeps no employee-level registrations.

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "host/excel_service_intf.h"
#include "rtl/format.h"
#include "velquor/core/excel_error_text.h"
#include "velquor/core/export_target.h"
#include "velquor/core/progress_display.h"
#include "velquor/query/jfdj_jsqk/jfdj_jsqk_view.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kAcceptanceTemplateName[] = "职工缴费登记信息接受情况.xlsx";

}  // namespace

void TfrmZgjfdjxxjsqkCx::FetchRemainingPages() {
  ProgressDisplay progress("正在查询", 100);
  for (;;) {
    nlohmann::json records;
    std::string ignored;
    if (!FetchPage(progress.View(), records, ignored) || !records.is_array() || records.empty()) return;
    pages_.push_back(std::move(records));
  }
}

bool TfrmZgjfdjxxjsqkCx::WriteWorkbook(const std::string& file, std::string& error) {
  auto excel = common::GetIExcelService();
  excel->CloseWorkbook();
  rtl::ComPtr<host::IExcelSheet> sheet;
  if (excel->OpenWorkbook(file)) excel->GetActiveSheet(sheet);
  rtl::ComPtr<host::IExcelCells> cells;
  if (sheet != nullptr) sheet->GetCells(cells);
  if (cells == nullptr) {
    error = ExcelErrorText(*excel);
    excel->CloseWorkbook();
    return false;
  }
  common::TWaitHint hint("正在导出");
  int64_t serial = 0;
  for (const nlohmann::json& page : pages_) {
    for (const nlohmann::json& record : page) {
      ++serial;
      const std::vector<std::string> values = JfdjJsqkCells(serial, record, GroupName(record));
      for (size_t col = 0; col < values.size(); ++col) {
        rtl::ComPtr<host::IExcelCell> cell;
        cells->GetCell(static_cast<int32_t>(col), static_cast<int32_t>(serial), cell);
        if (cell != nullptr) cell->SetText(values[col]);
      }
    }
  }
  if (NoGroups()) sheet->DeleteColumns(4, 4);
  const bool saved = excel->SaveWorkbook("");
  if (!saved) error = ExcelErrorText(*excel);
  excel->CloseWorkbook();
  return saved;
}

void TfrmZgjfdjxxjsqkCx::btnExportClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  FetchRemainingPages();
  if (pages_.empty()) return ui->ShowInfo("导出失败：没有数据可以导出。", 0);
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  const std::string source = win::ResolvePathFrom(std::string("Templates\\Export\\") + kAcceptanceTemplateName, folder);
  if (!win::FileExists(source)) return ui->ShowInfo("导出失败：模板文件不存在。", 0);
  const std::string target = ChooseXlsxTarget("职工缴费登记信息接收情况.xlsx");
  if (target.empty()) return;
  // The copy is made only where no file stands, also one that appeared since the check.
  if (win::FileExists(target) || !common::CopyToNewFile(source, target)) {
    return ui->ShowInfo("导出失败：" + rtl::Format("[%s]已经存在，请选择其他文件名", {target}), 0);
  }
  std::string error;
  if (!WriteWorkbook(target, error)) return ui->ShowInfo("导出失败：" + error, 0);
  ui->ShowInfo("导出成功。", 0);
}

}  // namespace velquor
