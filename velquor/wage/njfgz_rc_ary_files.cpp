// The new-hire by-person view's files: the import of wages, the import template, the insured persons'
// list and the exports of staged rows. An existing file is refused, never overwritten.

#include <exception>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/declaration/export_target.h"
#include "velquor/wage/frm_njfgz_dglr_rc_ary.h"
#include "velquor/wage/frm_njfgz_rc_ary.h"
#include "velquor/wage/wage_person_grid.h"
#include "velquor/wage/wage_service_error.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kExistsFormat[] = "[%s]已经存在，请选择其他文件名";
constexpr char kExportFailed[] = "导出失败：";

// The time goes down to the second, with "nn" for minutes: at 14:05:09 the name ends in
// "140509.xlsx". Two names made within one second are equal, which the check for existing files
// then catches.
std::string TimedName(const char* prefix) {
  return rtl::Format("%s%s.xlsx", {prefix, rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now())});
}

}  // namespace

// An unknown entry does nothing. The page is reloaded here only for "add_single"; import and batch
// add reload on their own paths, and the template download changes no staged row.
void TfrmNjfgz_rc_ary::AddMenuSelected(const std::string& entry) {
  if (entry == "add_single") {
    ShowNjfgzDglr_rc_ary();
    LoadStagedPage();
  }
  if (entry == "import") ImportWages();
  if (entry == "batch_add") BatchAddPersons();
  if (entry == "download_template") DownloadTemplate();
}

void TfrmNjfgz_rc_ary::ExportMenuSelected(const std::string& entry) {
  if (entry == "select_item" || entry == "all_item") ExportRowsToFile(entry == "select_item");
}

// The staged rows are cleared before the file dialog opens, so the import starts from an empty
// list.
void TfrmNjfgz_rc_ary::ImportWages() {
  if (!ConfirmClearStaged()) return;
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  if (!dialog->Execute()) return;
  std::string errorFile;
  int32_t total = 0, imported = 0;
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  // A failed import shows the service's error and returns without the reload and the count
  // message.
  if (!wages_->ImportWageFile(dialog->FileName(), errorFile, total, imported, HostProgress().Get())) {
    ui->ShowInfo("导入失败：" + WageServiceError(*wages_), 0);
    return;
  }
  LoadStagedPage();
  std::string text = rtl::Format("共 %d 条数据，成功导入 %d 条数据。", {total, imported});
  // The error file is mentioned only if the service named one and it exists on disk. With total 10
  // and imported 8, the text reports 10 rows and 8 imported, then the path on a second line.
  if (!errorFile.empty() && win::FileExists(errorFile)) {
    text += "\r\n" + rtl::Format("可打开 %s ，查询导入错误信息。", {errorFile});
  }
  ui->ShowInfo(text, 0);
}

// Returns "" both for a cancelled dialog and for a file that already exists; only the second shows
// a message. Callers therefore test for empty and return without a message of their own. The
// prefix lets an export put its failure text before the refusal.
std::string TfrmNjfgz_rc_ary::ChooseNewFile(const std::string& proposed, const std::string& existsFormat,
                                            const std::string& refusalPrefix) {
  const std::string file = ChooseXlsxTarget(proposed);
  if (file.empty()) return "";
  if (!win::FileExists(file)) return file;
  common::GetIUIService()->ShowInfo(refusalPrefix + rtl::Format(existsFormat, {file}), 0);
  return "";
}

// Each failure is reported here, so callers just return on false. A false from CopyToNewFile is
// reported as an existing target, which can still happen after ChooseNewFile if the file appears
// in between. An exception is reported as a missing template.
bool TfrmNjfgz_rc_ary::CopyTemplate(const std::string& target) {
  std::string source;
  wages_->GetImportTemplatePath(source);
  try {
    if (common::CopyToNewFile(source, target)) return true;
    common::GetIUIService()->ShowInfo(kExportFailed + rtl::Format(kExistsFormat, {target}), 0);
  } catch (const std::exception&) {
    common::GetIUIService()->ShowInfo(std::string(kExportFailed) + "模板文件不存在。", 0);
  }
  return false;
}

// The order matters: the target is chosen, the template is copied there, and only then does the
// service fill that copy.
void TfrmNjfgz_rc_ary::DownloadTemplate() {
  const std::string file = ChooseNewFile(TimedName("参保职工列表模板"), "[%s]已经存在，请选择其他文件名。", "");
  if (file.empty() || !CopyTemplate(file)) return;
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (!wages_->FillImportTemplate(file, HostProgress().Get())) {
    ui->ShowInfo(kExportFailed + WageServiceError(*wages_), 0);
    return;
  }
  ui->ShowInfo("下载成功", 0);
}

// Uses the same template copy as the download, but has the service write the insured persons into
// it.
void TfrmNjfgz_rc_ary::btnExportCbzgClick(vcl::TObject*) {
  const std::string file = ChooseNewFile(TimedName("参保职工列表"), kExistsFormat, "");
  if (file.empty() || !CopyTemplate(file)) return;
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (wages_->ExportInsuredPersons(file, HostProgress().Get())) {
    ui->ShowInfo("导出成功。", 0);
  } else {
    ui->ShowInfo(kExportFailed + WageServiceError(*wages_), 0);
  }
}

// Both empty cases are refused before the file dialog opens. For the ticked rows the list is
// collected at once; for all rows only the loaded page is tested here, and rows stays null until
// the query below.
void TfrmNjfgz_rc_ary::ExportRowsToFile(bool selectedOnly) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  rtl::ComPtr<host::Injfgz_ryItems> rows;
  if (selectedOnly) {
    rows = CollectCheckedRows();
    if (rows->GetCount() == 0) return ui->ShowInfo(std::string(kExportFailed) + "请先选择要导出的数据。", 0);
  } else if (!pageRows_ || pageRows_->GetCount() == 0) {
    return ui->ShowInfo(std::string(kExportFailed) + "没有数据可以导出。", 0);
  }
  const std::string file = ChooseNewFile(TimedName("参保职工列表"), kExistsFormat, kExportFailed);
  if (file.empty() || !CopyTemplate(file)) return;
  // pageRows_ holds one page, so a full export asks the service again with a new condition that
  // gets no filters here. Doing this after the file is chosen spares the query when the user
  // cancels.
  if (!selectedOnly) {
    rtl::ComPtr<host::Injfgz_qc> everything;
    wages_->NewQueryCondition(everything);
    wages_->QueryStagedRows(everything.Get(), rows, HostProgress().Get());
  }
  if (wages_->ExportRows(file, rows.Get(), HostProgress().Get())) {
    ui->ShowInfo("导出成功。", 0);
  } else {
    ui->ShowInfo(kExportFailed + WageServiceError(*wages_), 0);
  }
}

// The error-record dialog's "导出数据": the refused rows into a copy of the template, without a message.
void TfrmNjfgz_rc_ary::ExportErrorRows() {
  // errorRows_ is null until the first submit check and afterwards holds the latest check's
  // refusals.
  if (!errorRows_ || errorRows_->GetCount() == 0) {
    common::GetIUIService()->ShowInfo("没有数据可以导出", 0);
    return;
  }
  const std::string file = ChooseNewFile(TimedName("参保职工列表"), kExistsFormat, "");
  if (file.empty() || !CopyTemplate(file)) return;
  wages_->ExportRows(file, errorRows_.Get(), HostProgress().Get());
}

}  // namespace velquor
