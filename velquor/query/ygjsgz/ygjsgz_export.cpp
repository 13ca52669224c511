// The export of TfrmYgjsgzcxView: every record the last search counted, fetched again in pages of 200000,
// written below a title row into the generic export workbook and saved as a new file. Failures only reach
// the log.

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/private_file_builder.h"
#include "vcl/kernel/application.h"
#include "velquor/core/export_target.h"
#include "velquor/query/fee_query_accessors.h"
#include "velquor/query/ygjsgz/ygjsgz_view.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kRoutine[] = "TfrmYgjsgzcxView.btnExportClick";

struct ExportColumn {
  const char* caption;
  int width;
};

std::vector<ExportColumn> ExportColumns(bool feeShares) {
  std::vector<ExportColumn> columns = {{"姓名", 3600},     {"证件类型", 3450}, {"证件号码", 5000},
                                       {"分组", 4000},     {"险种类型", 5000}, {"缴费工资（元）", 4000}};
  if (feeShares) columns.insert(columns.end(), {{"费额（单位缴纳）", 4000}, {"费额（个人缴纳）", 4000}});
  columns.insert(columns.end(), {{"有效期起", 4000},
                                 {"有效期止", 4000},
                                 {"人员编号", 5000},
                                 {"单位编号", 5000},
                                 {"社保经办机构", 5000}});
  return columns;
}

}  // namespace

void TfrmYgjsgzcxView::WriteExport(const std::string& source, const std::string& file) {
  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(source, error);
  office::Sheet* sheet = book != nullptr ? book->GetSheet(0) : nullptr;
  if (sheet == nullptr) throw rtl::Exception("模板文件无法打开：" + error);
  const bool feeShares = ColumnShift() != 0;
  const std::vector<ExportColumn> columns = ExportColumns(feeShares);
  for (size_t col = 0; col < columns.size(); ++col) {
    sheet->SetCellText(static_cast<int>(col), 0, columns[col].caption);
    sheet->SetColumnWidth(static_cast<int>(col), columns[col].width / kSheetUnitsPerCharacter);
  }
  auto employees = GetIEmployeeFeeQueries();
  int row = 1;
  for (int32_t page = 1; row <= FRecordCount; ++page) {
    nlohmann::json records;
    std::string ignored;
    if (!employees->QueryJfgzxx(records, ignored, page, kYgjsgzExportPageSize, Condition()) || !records.is_array() ||
        records.empty()) {
      break;
    }
    for (const nlohmann::json& record : records) {
      const std::vector<std::string> values = YgjsgzRecordValues(record, feeShares);
      for (size_t col = 0; col < values.size(); ++col) sheet->SetCellText(static_cast<int>(col), row, values[col]);
      ++row;
      vcl::Application->ProcessMessages();
    }
    vcl::Application->ProcessMessages();
  }
  // The rows hold names and document numbers: the file is private and takes its name only when complete
  // and when no file has it, so a file that appeared since the check is never replaced.
  rtl::PrivateFileBuilder written(file);
  if (!book->SaveAs(written.BuildingPath(), error)) throw rtl::Exception(error);
  if (!written.Publish()) throw rtl::Exception(file + "已经存在");
}

void TfrmYgjsgzcxView::btnExportClick(vcl::TObject*) {
  common::LogEnter(kRoutine);
  const std::string file = ChooseXlsxTarget("职工缴费工资信息.xlsx");
  if (file.empty()) return common::LogLeave(kRoutine);
  auto ui = common::GetIUIService();
  if (win::FileExists(file)) {
    ui->ShowInfo(rtl::Format("[%s]已经存在，请选择其他文件名。", {file}), 0);
    return common::LogLeave(kRoutine);
  }
  try {
    std::string folder;
    common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
    const std::string source = win::ResolvePathFrom("Templates\\Export\\通用导出模板.xlsx", folder);
    {
      common::TWaitHint hint("正在导出数据，请稍候");
      WriteExport(source, file);
    }
    ui->ShowInfo("导出成功。", 0);
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + kRoutine + "]" + e.what());
  }
  common::LogLeave(kRoutine);
}

}  // namespace velquor
