// The conflicting wages exported: every record, not only the page shown, into a copy of the unit
// information workbook made where no file stands yet (a file that appears meanwhile is never replaced).

#include <memory>

#include "common/service_accessors.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/voucher_template.h"
#include "velquor/home/reminders/conflict_jfgz_dialog.h"
#include "velquor/home/reminders/excel_rows.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kProposedName[] = "缴费工资异常情况.xls";
constexpr char kConflictExportExtension[] = ".xls";

// Returns "" when the user cancels. Another extension is kept and ".xls" added after it: "a.xlsx"
// becomes "a.xlsx.xls", while "a.XLS" stays as it is.
std::string ChooseConflictExportFile() {
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.xls|*.xls");
  dialog->SetFileName(kProposedName);
  if (!dialog->Execute()) return "";
  const std::string chosen = dialog->FileName();
  return rtl::SameText(win::ExtractFileExt(chosen), kConflictExportExtension) ? chosen
                                                                              : chosen + kConflictExportExtension;
}

// Repeats the captions of the dialog's column table; a change of columns must be made there, here
// and in ConflictRowTexts.
const char* const kConflictExportTitles[kConflictColumnCount] = {"序号",     "姓名",     "证件类型", "证件号码", "单位编号",
                                                                 "征收项目", "征收品目", "征收子目", "缴费工资", "工资有效期"};

// Starts with a single row, the titles, so record 0 becomes row 1 with the serial 1.
TextRows RecordRows(const nlohmann::json& records) {
  TextRows rows{std::vector<std::string>(std::begin(kConflictExportTitles), std::end(kConflictExportTitles))};
  for (size_t index = 0; index < records.size(); ++index) {
    const auto texts = ConflictRowTexts(records[index], static_cast<int64_t>(index) + 1);
    rows.emplace_back(texts.begin(), texts.end());
  }
  return rows;
}

}  // namespace

// This early check spares the user a started export. It does not settle the matter, as the file
// may still appear before the copy is made; ExportToFile handles that case.
void TFrmConflictJfgz::btnExportClick(vcl::TObject*) {
  const std::string file = ChooseConflictExportFile();
  if (file.empty()) return;
  if (win::FileExists(file)) {
    common::GetIUIService()->ShowWarning(rtl::Format("[%s]已经存在，请选择其他文件名", {file}), 0);
    return;
  }
  ExportToFile(file);
}

bool TFrmConflictJfgz::ExportToFile(const std::string& file) {
  auto ui = common::GetIUIService();
  const std::string source = VoucherTemplatePath(kConflictExportTemplate);
  // Checked before anything is created, so a missing template gets a message with its path and
  // leaves no new file behind.
  if (!win::FileExists(source)) {
    ui->ShowWarning(rtl::Format("[%s]不存在", {source}), 0);
    return false;
  }
  std::string failure;
  // Passes all of records_, whatever page is shown. Two outcomes warn and return false; only
  // Written goes on to the success message.
  switch (ExportRowsFromTemplate(*common::GetIExcelService(), source, file, RecordRows(records_), failure)) {
    case RowsExport::FileExists:
      ui->ShowWarning(rtl::Format("[%s]已经存在，请选择其他文件名", {file}), 0);
      return false;
    case RowsExport::Failed:
      ui->ShowWarning("导出失败：" + failure, 0);
      return false;
    case RowsExport::Written:
      break;
  }
  ui->ShowInfo("导出成功", 0);
  return true;
}

}  // namespace velquor
