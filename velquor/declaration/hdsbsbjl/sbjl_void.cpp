/*
 * Voids one declared record, from the question to the user to the final state in the row.
 * VoidSbjlRecord checks the date, asks, submits and writes the row, then either tells the user to
 * fetch the outcome later or hands over to FetchVoidOutcome. That counts down, fetches and
 * reports. The same record object passes through all steps, and writeRow must follow the call to
 * the manager whose state it shows.
 */
#include "velquor/declaration/hdsbsbjl/sbjl_void.h"

#include <string>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/ui_service_ex.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/kit_dialog_layouts.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "velquor/core/progress_display.h"

namespace velquor {

namespace {

constexpr int kVoidedState = 4;
constexpr int kDefaultVoidCountDown = 10;
constexpr char kFirstVoidableMonth[] = "2021-03";

std::string DeclarationMgrErrorText() {
  std::string text;
  common::GetIHdsbMgr()->GetErrorText(text);
  return text;
}

std::string PlatformAreaCode() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  return area;
}

bool DeclaredBeforeVoidsWereAllowed(const nlohmann::json& record) {
  if (PlatformAreaCode() != "32") return false;
  // Year and month compare as text because both are zero-padded: "2021-02-28 23:59:59" gives
  // "2021-02", which sorts before "2021-03". An empty time sorts before it too and is refused.
  return rtl::CompareText(rtl::Copy(rtl::JsonMemberText(record, "sbsj"), 1, 7), kFirstVoidableMonth) < 0;
}

int VoidCountDownSeconds() {
  const std::string text = rtl::Trim(DifferValue("zdfk_sbzf_ddms", PlatformAreaCode()));
  int seconds = 0;
  return rtl::TryStrToInt(text, seconds) ? seconds : kDefaultVoidCountDown;
}

void ReportFetchedVoid(const nlohmann::json& record, const SbjlRowWriter& writeRow) {
  const std::string reason = rtl::JsonMemberText(record, "sbjgxxxx");
  // A fetched answer can still be a refusal; any state other than 4 counts as failed, and the row
  // offers its actions again.
  if (SbjlNumber(record, "sbzt") != kVoidedState) {
    writeRow(record, true);
    common::Warn("作废失败：" + reason);
  } else {
    writeRow(record, false);
    if (!reason.empty()) common::Warn(reason);
    else common::Inform("作废成功。");
  }
}

void FetchVoidOutcome(nlohmann::json& record, const SbjlRowWriter& writeRow) {
  const KitDialogLayoutScope layouts;
  const int answer = controls::TUIServiceEx::ShowCountDown(
      "系统将在 %d 秒后自动获取作废结果，您也可以通过点击【立即获取】按钮手动获取作废结果。", VoidCountDownSeconds(),
      "确认提示");
  // Any answer but 1 ends here; the row keeps the state written after the submission.
  if (answer != 1) return;
  bool fetched = false;
  {
    ProgressDisplay progress("获取作废结果", 100);
    fetched = common::GetIHdsbMgr()->FetchSbzfResult(record, progress.View(), 100);
  }
  if (fetched) {
    ReportFetchedVoid(record, writeRow);
    return;
  }
  const std::string error = DeclarationMgrErrorText();
  common::Warn(error.find("10042") != std::string::npos ? error : "获取失败：" + error);
}

}  // namespace

void VoidSbjlRecord(nlohmann::json& record, const SbjlRowWriter& writeRow) {
  if (DeclaredBeforeVoidsWereAllowed(record)) {
    common::Warn("该条申报记录属于2021年3月之前的申报数据，不可作废。");
    return;
  }
  if (!common::GetIUIService()->AskYesNo("是否作废本条记录？", 0)) return;
  bool submitted = false;
  {
    // The block closes the progress display before a warning can appear.
    ProgressDisplay progress("申报作废中", 100);
    submitted =
        common::GetIHdsbMgr()->SubmitSbzf(common::GetIKjywrInfo()->GetDjxh(), record, progress.View(), 100);
  }
  if (!submitted) {
    common::Warn("作废失败：" + DeclarationMgrErrorText());
    return;
  }
  writeRow(record, false);
  if (rtl::SameText(rtl::Trim(DifferValue("zdfk_sbzf", PlatformAreaCode())), "true")) FetchVoidOutcome(record, writeRow);
  else common::Inform("作废提交成功，请稍后获取作废结果。");
}

}  // namespace velquor
