// The kept list filled from a workbook of employees: the import template handed out, the pending-list
// question, and the import through the manager with its found and not-found employees.

#include <memory>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/declaration/fpsb/fpsb_manager_error.h"
#include "velquor/declaration/fpsb/fpsb_view.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/host_progress_view.h"
#include "win/path.h"

namespace velquor {

namespace {

// Without the extension, as it serves both as the template's file name and as the start of the
// suggested name, where a time stamp follows.
constexpr char kImportTemplate[] = "职工社保费分批申报_导入模板";

}  // namespace

// True means the import may go on: either the list is empty or the user agreed.
bool TfrmFpsb::CheckPendingList() {
  rtl::ComPtr<host::IFpsbQuery> all;
  // No condition is set on this query, so the count covers the list as a whole and not just the
  // rows the view shows.
  Manager()->NewFpsbQuery(all);
  if (Manager()->CountFpsbList(all.Get()) == 0) return true;
  return common::GetIUIService()->AskYesNo("列表中存在未提交的职工数据，继续导入则会删除列表数据，是否继续导入？", 0);
}

void TfrmFpsb::mniDownloadTemplateClick(vcl::TObject*) {
  RunGuarded("TfrmFpsb.mniDownloadTemplateClick", [this] { DownloadFpsbTemplate(); });
}

void TfrmFpsb::DownloadFpsbTemplate() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  const std::string source = win::ResolvePathFrom(std::string("Templates\\Import\\") + kImportTemplate + ".xlsx", folder);
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  dialog->SetDefaultExt("*.xlsx");
  dialog->SetFileName(kImportTemplate + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + ".xlsx");
  // Cancelling ends the download without a message.
  if (!dialog->Execute()) return;
  const std::string target = dialog->FileName();
  auto ui = common::GetIUIService();
  if (win::FileExists(target)) {
    ui->ShowInfo(rtl::Format("[%s]已经存在，请选择其他文件名。", {target}), 0);
    return;
  }
  if (common::CopyToNewFile(source, target)) ui->ShowInfo("下载成功", 0);
}

void TfrmFpsb::mniImportClick(vcl::TObject*) {
  RunGuarded("TfrmFpsb.mniImportClick", [this] { ImportFpsbFile(); });
}

// Runs in stages that each feed the next: the workbook gives the employees with authority and
// period, the query splits them into found and notFound, and the found ones are added to the kept
// list. A failed stage or a refusal returns before the list is added to.
void TfrmFpsb::ImportFpsbFile() {
  // Asked before a file is chosen, so refusing costs the user nothing.
  if (!CheckPendingList()) return;
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  dialog->SetDefaultExt("*.xlsx");
  if (!dialog->Execute()) return;
  host::IFpsbIntf& manager = *Manager();
  auto ui = common::GetIUIService();
  const rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  std::string swjgDm, ssqq, ssqz;
  rtl::ComPtr<host::IFpsbZgxxItems> employees, notFound;
  rtl::ComPtr<host::IFpsbZgmxItems> found;
  // The manager makes the containers and the calls below fill them, so all three must exist before
  // ImportZgxx runs.
  manager.NewZgxxItems(employees);
  manager.NewZgxxItems(notFound);
  manager.NewFailureItems(found);
  if (!manager.ImportZgxx(dialog->FileName(), swjgDm, ssqq, ssqz, employees.Get(), progress.Get())) {
    ui->ShowWarning("导入失败，" + FpsbManagerError(manager), 0);
    return;
  }
  // swjgDm, ssqq and ssqz start empty and get their values from ImportZgxx, so this call cannot
  // come before it.
  if (!manager.QueryZgWsbxx(swjgDm, ssqq, ssqz, employees.Get(), found.Get(), notFound.Get(), progress.Get())) {
    ui->ShowWarning("查询分批次申报的职工明细未申报信息失败" + FpsbManagerError(manager), 0);
    return;
  }
  // Comes before the question below, which thus appears only when there is at least one employee
  // to add.
  if (found->GetCount() == 0) {
    ui->ShowWarning("本次导入的职工不存在未申报的社保费信息，请检查后重新导入。", 0);
    return;
  }
  // The counts go in as read, not found, found: with 10 employees of whom 3 have nothing
  // undeclared, the question names 10, 3 and 7. When none is missing, no question is asked.
  if (notFound->GetCount() > 0) {
    const std::string question = rtl::Format(
        "本次共导入%d条职工数据，其中%d条职工不存在未申报的社保费信息，%d条职工存在未申报的社保费信息，"
        "是否继续导入成功的职工数据？",
        {employees->GetCount(), notFound->GetCount(), found->GetCount()});
    if (!ui->AskYesNo(question, 0)) return;
  } else {
    ui->ShowInfo("导入成功！", 0);
  }
  if (!manager.AddToFpsbList(found.Get(), progress.Get())) ui->ShowInfo(FpsbManagerError(manager), 0);
  btnResetClick(this);
  // Reached after a failed add as well, so the grid is queried afresh either way.
  QueryFpsbRows();
}

}  // namespace velquor
