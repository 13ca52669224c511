// The actions of the regional wage adjustment view: submission of the selected rows or the whole list,
// deletion, the picker, the import and the export. Each service failure shows the service's last error text.
#include <exception>
#include <memory>

#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/last_error_text.h"
#include "velquor/core/export_target.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/regional_adjust/jfgz_nd_3300_ryxq_dialog.h"
#include "velquor/wage/regional_adjust/jfgz_nd_3300_tz_view.h"
#include "velquor/wage/large_wage_check.h"
#include "velquor/wage/regional_adjust_accessors.h"
#include "velquor/wage/regional_adjust/regional_adjust_grid.h"
#include "common/wait_hint.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kRegionalBusyHint[] = "正在处理，请稍候";

// Reads the setting at each submission, so a changed threshold applies without reopening the view.
common::Currency RegionalThreshold() {
  std::string configured;
  GetIXjSyspzxxIntf()->GetValue(kLargeWageSetting, configured);
  return LargeWageThreshold(configured);
}

}  // namespace

void TfrmJfgz_Nd_3300_TZ::btnSubmitClick(vcl::TObject*) {
  common::LogTrace trace("TfrmJfgz_Nd_3300.btnSubmitClick");
  const regional_adjust::RegionalAdjustRows rows = SelectedRows();
  if (rows.empty()) {
    common::Inform("请先选择数据，再提交申报。");
    return;
  }
  Submit(rows, true);
}

void TfrmJfgz_Nd_3300_TZ::btnSubmitAllClick(vcl::TObject*) {
  if (current_->empty()) {
    common::Inform("没有可提交申报的数据。");
    return;
  }
  // Passes the list itself and not a copy. Submit may use it only until its Search, which refills
  // the lists; what is sent comes from toSubmit.
  Submit(*current_, false);
}

void TfrmJfgz_Nd_3300_TZ::Submit(const regional_adjust::RegionalAdjustRows& rows, bool selected) {
  regional_adjust::RegionalAdjustRows toSubmit;
  // Decides what goes out: from here on only toSubmit is counted and sent, so the number in the
  // question can differ from the rows passed in. For a selection the whole current list goes along
  // for the check; when that list is itself submitted, null is passed.
  if (!regional_adjust::CheckSubmission(rows, selected ? current_ : nullptr, RegionalThreshold(),
                                        {common::Inform, common::Ask}, toSubmit)) {
    return;
  }
  // Asked only under the fee rule and before the final count. A "no" to either question ends the
  // submission with nothing sent.
  if (service_->IsFeeDeclaredRule() &&
      !common::Ask("您单位已申报本年度属期社保费，缴费工资调高需要补缴社保费差额，请确认是否继续提交！")) {
    return;
  }
  if (!common::Ask(rtl::Format("共[%d]条数据，是否确认提交申报？", {static_cast<int32_t>(toSubmit.size())}))) return;
  // Stays false when the service throws, so an exception is logged and then takes the same path as
  // a refusal.
  bool submitted = false;
  {
    common::TWaitHint hint(kRegionalBusyHint);
    btnSubmit->SetEnabled(false);
    try {
      submitted = service_->SubmitRows(toSubmit, mode_, nullptr);
    } catch (const std::exception& e) {
      common::LogError(std::string("[TfrmJfgz_Nd_3300.btnSubmitClick]") + e.what());
    }
    // Reached after a normal return and after a caught exception. Search below draws a fresh page
    // and so switches the button off again until a row is ticked.
    btnSubmit->SetEnabled(true);
  }
  // Fetched before Search, whose own service calls could replace the last error.
  const std::string error = submitted ? std::string() : LastErrorText(*service_);
  Search();
  if (!submitted) {
    // With the type box visible, current_ is just one of several lists, so the success text there
    // reminds the user that the other employees must be submitted too.
    common::Inform(rtl::Format("提交失败：%s", {error}));
  } else if (cbxCbrylx->Visible()) {
    common::Inform("提交成功，请稍后获取申报结果。为保证单位社保费能正常申报，请确保全部职工都已申报工资，"
                   "包含机关事业单位在编人员和非在编人员。");
  } else {
    common::Inform("提交成功，请稍后获取申报结果。");
  }
}

void TfrmJfgz_Nd_3300_TZ::btnDeleteClick(vcl::TObject*) {
  const regional_adjust::RegionalAdjustRows rows = SelectedRows();
  // The question carries the number of ticked rows on the page shown; rows of other pages are not
  // touched.
  if (!common::Ask(rtl::Format("是否确认删除选择的 %d 条数据？", {static_cast<int32_t>(rows.size())}))) return;
  // The host's progress view is handed to the service here, while the other service calls of these
  // actions pass null.
  if (!service_->DeleteRows(rows, HostProgressView().Get())) {
    common::Inform("删除失败。" + LastErrorText(*service_));
    return;
  }
  // Reloads before the success message, so the page behind it no longer shows the deleted rows.
  // After a failure the page and its ticks stay as they were.
  Search();
  common::Inform("删除成功。");
}

void TfrmJfgz_Nd_3300_TZ::btnZGXQClick(vcl::TObject*) {
  const std::string code = regional_adjust::TypeCodeOfChoice(cbxCbrylx->Text());
  // The type code picks the map of declared rows, and the staged keys let the picker leave out
  // persons already on the list. A cancelled picker changes nothing, so the reload is skipped and
  // ticks survive.
  if (ExecJfgzNd3300Ryxq(maps_.OfType(code), lists_.stagedKeys, code)) Search();
}

void TfrmJfgz_Nd_3300_TZ::btnImportClick(vcl::TObject*) {
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  if (!dialog->Execute()) return;
  // The service sorts the lines of the file into three lists. Only the first counts as imported:
  // sizes 8, 1 and 1 are reported as 10 lines, 8 of them imported.
  regional_adjust::RegionalAdjustRows imported, second, third;
  std::string errorFile;
  bool done = false;
  {
    common::TWaitHint hint(kRegionalBusyHint);
    done = service_->ImportRows(dialog->FileName(), mode_, *current_, imported, second, third, errorFile, nullptr);
  }
  if (!done) {
    common::GetIUIService()->ShowWarning("导入失败：" + LastErrorText(*service_), 0);
    return;
  }
  const auto lines = static_cast<int32_t>(imported.size() + second.size() + third.size());
  std::string text = rtl::Format("共 %d 条数据，成功导入 %d 条数据。", {lines, static_cast<int32_t>(imported.size())});
  // The error file is mentioned only when it was named and is really on disk, so the user is not
  // sent to a missing file.
  if (!errorFile.empty() && win::FileExists(errorFile)) {
    text += "\r\n" + rtl::Format("可打开 %s ，查询导入错误信息。", {errorFile});
  }
  common::Inform(text);
  Search();
}

void TfrmJfgz_Nd_3300_TZ::ppExportPopSelect(const std::string& entry) {
  std::string failure;
  if (!Export(entry, failure)) common::GetIUIService()->ShowWarning("导出失败：" + failure, 0);
}

bool TfrmJfgz_Nd_3300_TZ::Export(const std::string& entry, std::string& failure) {
  const bool all = entry == "all_item";
  // "all_item" takes the whole current list over all pages, any other entry just the ticked rows
  // of the page shown.
  const regional_adjust::RegionalAdjustRows rows = all ? *current_ : SelectedRows();
  if (rows.empty()) {
    failure = all ? "没有数据可以导出。" : "请先选择要导出的数据。";
    return false;
  }
  std::string templateFile;
  service_->GetExportTemplatePath(mode_, templateFile);
  // The proposed name is the template's name without its extension, a 14-digit time stamp and
  // ".xlsx". In the format, nn is the minutes, since mm is the month.
  const std::string proposed = win::ChangeFileExt(win::ExtractFileName(templateFile), "") +
                               rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + ".xlsx";
  const std::string target = ChooseXlsxTarget(proposed);
  // Cancelling counts as done, so ppExportPopSelect shows no warning.
  if (target.empty()) return true;
  // Created exclusively: a file that appears between the check and the copy is never overwritten.
  bool created = false;
  try {
    // The template has to be in place first, as ExportRows is then given this copy to write to.
    created = common::CopyToNewFile(templateFile, target);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmJfgz_Nd_3300_TZ.ppExportPopSelect]") + e.what());
    return false;
  }
  if (!created) {
    failure = rtl::Format("[%s]已经存在，请选择其他文件名", {target});
    return false;
  }
  // Empty when the type row is hidden, because the unit then has no types to tell apart.
  const std::string personType = cbxCbrylx->Visible() ? cbxCbrylx->Text() : std::string();
  bool written = false;
  {
    common::TWaitHint hint(kRegionalBusyHint);
    written = service_->ExportRows(target, mode_, rows, FilterText(), personType, nullptr);
  }
  if (written) common::Inform("导出成功。");
  return written;
}

}  // namespace velquor
