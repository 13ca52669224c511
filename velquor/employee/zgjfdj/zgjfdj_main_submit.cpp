// The registration list's submission: the ticked rows sent per tax office under the progress window.

#include "common/log.h"
#include "common/service_accessors.h"
#include "host/progress_view_intf.h"
#include "host/zgjfdj_mgr_intf.h"
#include "velquor/employee/zgjfdj/zgjfdj_main_view.h"
#include "velquor/employee/registration_submission.h"

namespace velquor {

namespace {

// Progress units given to each tax office group, whatever its size: three groups make a total of
// 300.
constexpr int32_t kGroupShare = 100;

// A refused group does not stop the ones after it. With groups of 5 and 3 rows and the second
// refused, chosen is 8, submitted is 5 and one reason is added.
SubmissionTally SendGroups(const nlohmann::json& groups, int chosen, host::IProgressView& progress) {
  SubmissionTally tally;
  tally.chosen = chosen;
  auto manager = common::GetIZgjfdjMgr();
  for (const auto& group : groups) {
    if (manager->SubmitGroup(group, &progress, kGroupShare)) {
      tally.submitted += static_cast<int>(group["list"].size());
      continue;
    }
    std::string reason;
    // The reason is fetched straight after the failed call, before the next submission can replace
    // it.
    manager->GetLastError(reason);
    tally.AddReason(reason);
  }
  return tally;
}

}  // namespace

void TFrmZgjfdjMain::btnSendClick(vcl::TObject*) {
  common::LogTrace trace("TFrmZgjfdjMain.btnSendClick");
  const nlohmann::json chosen = TickedRows();
  const int count = static_cast<int>(chosen.size());
  auto ui = common::GetIUIService();
  if (!ui->AskYesNo("本次共选中" + std::to_string(count) + "条数据，是否确定提交登记？", 0)) return;
  const nlohmann::json groups = GroupBySwjg(chosen);
  rtl::ComPtr<host::IProgressView> progress;
  ui->GetProgress(progress);
  progress->ShowProgress("正在提交，请稍候", static_cast<int32_t>(groups.size()) * kGroupShare, "进度");
  // The view is disabled while sending so the user cannot start another submission from it. Both
  // the normal path and the catch block must enable it again and close the progress window.
  SetEnabled(false);
  SubmissionTally tally;
  try {
    tally = SendGroups(groups, count, *progress);
  } catch (...) {
    SetEnabled(true);
    progress->CloseProgress();
    throw;
  }
  SetEnabled(true);
  progress->CloseProgress();
  const SubmissionMessage message = DescribeSubmission(tally);
  if (message.warning) ui->ShowWarning(message.text, 0);
  else ui->ShowInfo(message.text, 0);
  // The list is searched again only if at least one row went through, and after the result
  // message.
  if (tally.submitted > 0) btnSearchClick(nullptr);
}

}  // namespace velquor
