// The existing employees' annual wage view's actions: the two submissions, the import, taking last
// year's wages over and the export.
#include <exception>
#include <filesystem>
#include <memory>

#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/panel.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/last_error_text.h"
#include "velquor/core/export_target.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/existing_annual_rules.h"
#include "velquor/wage/jfgz_nd/jfgz_nd_zjnb_view.h"
#include "win/path.h"

namespace velquor {

namespace {

// The two functions through which CheckSelected and CheckWhole can speak to the user.
SubmitDialogs ZjnbDialogs() {
  return {common::Inform, common::Ask};
}

// Rows an export of everything leaves out: disability-allowance rows and retiree parts that may not be
// entered.
bool LeftOutOfExport(const host::ExistingAnnualWageRow& row) {
  // A mark of 1 is enough by itself. A retiree part is left out just when both flags are false;
  // either one being true keeps it in the export.
  return row.disabilityMark == 1 || (row.retireePart && !row.retireeSocialEditable && !row.retireeMedicalPerson);
}

}  // namespace

void TfrmJfgz_Nd_Zjnb::btnSubmitClick(vcl::TObject*) {
  common::LogTrace trace("TfrmJfgz_Nd_Zjnb.btnSubmitClick");
  try {
    existing_annual::ExistingAnnualRows rows;
    // Works from the ticked rows that Selection gives. A false result ends the action before
    // anything is sent.
    if (!existing_annual::CheckSelected(Selection(), all_, SplitMode(), threshold_, ZjnbDialogs(), rows)) return;
    Submit(rows, *btnSubmit);
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.btnSubmitClick]" + std::string(e.what()));
  }
}

void TfrmJfgz_Nd_Zjnb::btnSubmitAllClick(vcl::TObject*) {
  common::LogTrace trace("TfrmJfgz_Nd_Zjnb.btnSubmitAllClick");
  try {
    existing_annual::ExistingAnnualRows rows;
    // Starts from all_, the whole result of the last search, so rows on other pages are considered
    // and ticks play no part.
    if (!existing_annual::CheckWhole(all_, SplitMode(), typeCode_, threshold_, ZjnbDialogs(), rows)) return;
    Submit(rows, *btnSubmitAll);
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.btnSubmitAllClick]" + std::string(e.what()));
  }
}

// The common tail of both submissions. The pressed button stays disabled until the result message
// is closed. An exception from SubmitRows is logged and then handled like a refusal, so the hint
// is hidden and the button enabled again on that path too.
void TfrmJfgz_Nd_Zjnb::Submit(const existing_annual::ExistingAnnualRows& rows, controls::TNuvSpeedButton& button) {
  button.SetEnabled(false);
  common::TWaitHint hint("正在处理，请稍候");
  bool submitted = false;
  try {
    submitted = service_->SubmitRows(rows, nullptr);
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.SubmitRows]" + std::string(e.what()));
  }
  // Hidden before the message, so the wait hint does not stay up beside a dialog waiting for the
  // user.
  hint.Hide();
  if (!submitted) {
    common::Inform(rtl::Format("提交失败：%s", {LastErrorText(*service_)}));
  } else if (!typeCode_.empty() && pnlCbrylx->Visible()) {
    // With a visible type list the rows sent belong to the one type chosen, so this text reminds
    // the user of the other staff.
    common::Inform("提交成功，请稍后获取申报结果。为保证单位社保费能正常申报，请确保全部职工都已申报工资，"
               "包含机关事业单位在编人员和非在编人员。");
  } else {
    common::Inform("提交成功，请稍后获取申报结果。");
  }
  button.SetEnabled(true);
  // Done after a failure as well, so the grid shows what the service holds now.
  Search();
}

void TfrmJfgz_Nd_Zjnb::btnImportClick(vcl::TObject*) { ImportFile(); }

void TfrmJfgz_Nd_Zjnb::ppAddPopSelect(const std::string& entry) {
  if (entry == "import") ImportFile();
  if (entry == "importsnyjfgz") ApplyLastYearWages();
}

void TfrmJfgz_Nd_Zjnb::ImportFile() {
  // The smart pointer frees the dialog on each way out, including a cancelled choice.
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  if (!dialog->Execute()) return;
  std::string errorFile;
  int32_t read = 0, imported = 0;
  if (!service_->ImportFile(typeCode_, TemplateMode(), condition_, dialog->FileName(), errorFile, all_, read, imported,
                            HostProgressView().Get())) {
    common::GetIUIService()->ShowWarning("导入失败：" + LastErrorText(*service_), 0);
    return;
  }
  // page_ holds indexes into all_, which the import was given to work on. Searching again rebuilds
  // both, so grid rows and data match before the next edit.
  Search();
  std::string text = rtl::Format("共 %d 条数据，成功导入 %d 条数据。", {read, imported});
  // With an error code the existence test does not throw on a file system error; the message then
  // simply lacks the line about the error file.
  std::error_code ignored;
  if (!errorFile.empty() && std::filesystem::exists(errorFile, ignored)) {
    text += "\r\n" + rtl::Format("可打开 %s ，查询导入错误信息。", {errorFile});
  }
  common::Inform(text);
}

void TfrmJfgz_Nd_Zjnb::ApplyLastYearWages() {
  // Asked before the call because the takeover covers the whole list and not just ticked rows.
  if (!common::GetIUIService()->AskYesNo("点击后月缴费工资都将修改成上年月缴费工资，请确认是否继续操作？", 0)) return;
  if (!service_->ApplyLastYearWages(typeCode_, all_, HostProgressView().Get())) {
    common::GetIUIService()->ShowWarning("导入失败：" + LastErrorText(*service_), 0);
    return;
  }
  Search();
  common::Inform("导入成功。");
}

void TfrmJfgz_Nd_Zjnb::ppExportPopSelect(const std::string& entry) {
  std::string failure;
  try {
    if (Export(entry == "all_item", failure)) return;
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.ppExportPopSelect]" + std::string(e.what()));
    failure = e.what();
  }
  common::Inform("导出失败：" + failure);
}

// Collects the rows, lets the user choose a new file, copies the matching template there and has
// the service write the rows into that copy. Each step relies on the one before it.
bool TfrmJfgz_Nd_Zjnb::Export(bool all, std::string& failure) {
  existing_annual::ExistingAnnualRows rows;
  if (all) {
    if (all_.empty()) {
      failure = "没有数据可以导出。";
      return false;
    }
    for (const auto& row : all_) {
      if (!LeftOutOfExport(row)) rows.push_back(row);
    }
    // Reached when the list had rows but LeftOutOfExport held for every one of them, which gets a
    // different message from an empty list.
    if (rows.empty()) {
      failure = "伤残津贴人员数据不能导出。";
      return false;
    }
  } else {
    // Selection drops rows that are not declarable, so this can be empty although something is
    // ticked.
    rows = Selection();
    if (rows.empty()) {
      failure = "请先选择要导出的数据。";
      return false;
    }
  }
  const std::string file =
      ChooseXlsxTarget(rtl::Format("参保职工列表%s.xlsx", {rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now())}));
  // A cancelled file choice counts as success, so the caller shows no failure message.
  if (file.empty()) return true;
  // Built once for two refusals: a file found by the check below, and a copy that could not be
  // created.
  const std::string exists = rtl::Format("[%s]已经存在，请选择其他文件名", {file});
  if (win::FileExists(file)) {
    failure = exists;
    return false;
  }
  std::string source;
  // ExportRows gets the same type code and template mode further down, so the template copied fits
  // the rows written into it.
  service_->GetTemplatePath(typeCode_, TemplateMode(), source);
  // The copy is created new: a file that appeared after the check is refused, never replaced.
  if (!common::CopyToNewFile(source, file)) {
    failure = exists;
    return false;
  }
  if (!service_->ExportRows(typeCode_, TemplateMode(), condition_, file, rows, HostProgressView().Get())) {
    failure.clear();
    return false;
  }
  common::Inform("导出成功。");
  return true;
}

}  // namespace velquor
