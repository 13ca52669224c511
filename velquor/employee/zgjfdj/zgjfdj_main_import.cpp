// The registration list's workbook import and its template download.

#include <memory>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/scoped_flag.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/export_target.h"
#include "velquor/employee/select_qzn_import_template_dialog.h"
#include "velquor/employee/zgjfdj/zgjfdj_main_view.h"
#include "velquor/employee/registration_import.h"
#include "velquor/employee/registration_template.h"
#include "velquor/employee/registration_workbook.h"
#include "win/path.h"

namespace velquor {

namespace {

// Resolves the template's relative path against the folder that the platform manager reports for
// M7, not against the current directory.
std::string ImportTemplateSource(const std::string& name) {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom(std::string("Templates\\Import\\") + name, folder);
}

// Beside the imported workbook: its name, "_校验失败信息" and the time.
std::string FailureFileFor(const std::string& imported) {
  // For C:\in\list.xlsx the extension's five characters are cut off, leaving list, and the result
  // is C:\in\list_校验失败信息 plus fourteen time digits and .xlsx. In the format string nn stands for
  // minutes, as mm is the month.
  const std::string name = win::ExtractFileName(imported);
  const std::string stem = name.substr(0, name.size() - win::ExtractFileExt(name).size());
  return win::ExtractFilePath(imported) + stem + "_校验失败信息" + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) +
         ".xlsx";
}

// Ends in exactly one message. An existing target is not overwritten: it only sets the error text,
// which then reaches the same warning as a failed write.
void WriteFailureFile(const std::string& imported, const RegistrationImport& result) {
  auto ui = common::GetIUIService();
  const std::string target = FailureFileFor(imported);
  std::string error;
  if (win::FileExists(target)) error = target + "已经存在";
  else if (WriteFailureWorkbook(target, result.taxOfficeText, result.refusedInsuranceRows, result.refusedEmployees,
                                result.unitNumber, error)) {
    ui->ShowInfo("失败文件导出成功，文件路径：" + target, 0);
    return;
  }
  ui->ShowWarning("失败文件导出失败：" + error, 0);
}

constexpr char kImportRunning[] = "正在导入职工登记信息，请在导入结束后再操作";

}  // namespace

// Runs one import at a time. The flag is held from before the file dialog until the method
// returns, so it also covers the message boxes and the list refresh, and CanCloseQuery reads it to
// keep the view open.
void TFrmZgjfdjMain::mniN_ImportClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  if (importing_) {
    ui->ShowInfo(kImportRunning, 0);
    return;
  }
  const rtl::ScopedFlag running(importing_);
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("Excel文件(*.xlsx)|*.xlsx");
  if (!dialog->Execute()) return;
  const std::string file = dialog->FileName();
  RegistrationImport result;
  if (!TImportQznry().Import(file, result)) {
    ui->ShowWarning("导入失败：" + result.error, 0);
    // A failed import may already have saved some employees, so the list is searched again to show
    // them.
    if (result.saved > 0) btnSearchClick(nullptr);
    return;
  }
  std::string text = "本次共导入" + std::to_string(result.total) + "个职工登记信息，其中" + std::to_string(result.saved) +
                     "个职工导入成功";
  // Refused employees do not make the import fail. With total 10 and saved 8 the message gives
  // both numbers, points to the failure file, and that file is written after the message is
  // closed.
  const bool refused = !result.refusedEmployees.empty();
  if (refused) text += "，存在校验未通过的登记信息，失败原因可在失败文件中查看。";
  ui->ShowInfo(text, 0);
  if (refused) WriteFailureFile(file, result);
  if (result.saved > 0) btnSearchClick(nullptr);
}

void TFrmZgjfdjMain::CanCloseQuery(vcl::TObject* sender, bool& canClose) {
  Tfrm_PageViewBase::CanCloseQuery(sender, canClose);
  // The base class decides first. If it has already refused, no second message appears, and its
  // refusal is left as it is.
  if (canClose && importing_) {
    common::GetIUIService()->ShowInfo(kImportRunning, 0);
    canClose = false;
  }
}

void TFrmZgjfdjMain::mniN_MBXZClick(vcl::TObject*) {
  int kind = kTemplateByPerson;
  if (!SelectQznImportTemplate(kind)) return;
  const std::string name = kind == kTemplateByUnitNumber ? kRegistrationTemplateByUnit : kRegistrationTemplate;
  const std::string source = ImportTemplateSource(name);
  auto ui = common::GetIUIService();
  // The source is checked before the user is asked for a target, so nobody picks a path for a
  // template that is not there.
  if (!win::FileExists(source)) {
    ui->ShowWarning("缺少文件：" + name, 0);
    return;
  }
  const std::string target = ChooseXlsxTarget(name);
  // An empty path ends the download without a message.
  if (target.empty()) return;
  std::string error;
  try {
    // The copy can still return false after the existence check, for example when the file appears
    // in between, and both cases get the same warning. Exceptions from the copy are reported as a
    // failed download.
    if (win::FileExists(target) || !common::CopyToNewFile(source, target)) {
      ui->ShowWarning(target + "已经存在", 0);
      return;
    }
  } catch (const std::exception& e) {
    ui->ShowWarning(std::string("模板下载失败：") + e.what(), 0);
    return;
  }
  // Preparation works on the new copy, so the installed template keeps its content.
  if (PrepareRegistrationTemplate(target, error)) ui->ShowInfo("模板下载成功", 0);
  else ui->ShowWarning("模板下载失败：" + error, 0);
}

}  // namespace velquor
