/*
 * Takes a set of tasks through two begin-and-poll steps while a cover hides the wait. Run puts the
 * cover up and hands RunStep the member functions of each step, starting the second only if the
 * first succeeded. When Run returns false the cover is already down; after success it stays up
 * until the destructor removes it.
 */
#include "velquor/declaration/zgmx_download.h"

#include <set>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "dialogs/djs_dialog.h"
#include "velquor/core/kit_dialog_layouts.h"
#include "velquor/declaration/manager_polling.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

constexpr int kDownloadGoOnSeconds = 15;

}  // namespace

ZgmxTaskList ZgmxTasks() {
  rtl::ComPtr<host::IRcsbMxItems> items;
  common::GetIHdsbMgr()->GetZgmxTasks(items);
  ZgmxTaskList tasks;
  // A null item list gives an empty task list, for which each step succeeds after its first round
  // without a pause.
  for (int32_t index = 0; items != nullptr && index < items->GetCount(); ++index) tasks.push_back(items->GetItem(index));
  return tasks;
}

bool ZgmxDownload::Run() {
  ShowHint();
  return RunStep(&host::IRcsbMx::BeginZgmxStep1, &host::IRcsbMx::PollZgmxStep1) &&
         RunStep(&host::IRcsbMx::BeginZgmxStep2, &host::IRcsbMx::PollZgmxStep2);
}

void ZgmxDownload::ShowHint() {
  show_();
  shown_ = true;
}

void ZgmxDownload::HideHint() {
  // shown_ lets HideHint be called repeatedly, as Fail and then the destructor do, while hide_
  // runs once per showing.
  if (shown_) hide_();
  shown_ = false;
}

bool ZgmxDownload::Fail(host::IRcsbMx& task) {
  HideHint();
  std::string text;
  task.GetErrorText(text);
  common::GetIUIService()->ShowWarning(text, 0);
  return false;
}

bool ZgmxDownload::RunStep(BeginStep begin, PollStep poll) {
  // ids[i] is filled when task i begins and must go back to that same task in each poll.
  std::vector<std::string> ids(tasks_.size());
  for (size_t index = 0; index < tasks_.size(); ++index) {
    if (!(tasks_[index].Get()->*begin)(ids[index])) return Fail(*tasks_[index]);
  }
  std::set<std::string> finished;
  for (;;) {
    for (int round = 0; round < kManagerPollRounds; ++round) {
      for (size_t index = 0; index < tasks_.size(); ++index) {
        // -1 is failure and 0 is finished; any other answer means keep waiting.
        const int32_t answer = (tasks_[index].Get()->*poll)(ids[index]);
        if (answer == -1) return Fail(*tasks_[index]);
        // Finished tasks are still polled in later rounds. The set keeps a repeated 0 from
        // counting twice, and the count can reach the total only if each task has its own key.
        if (answer == 0) finished.insert(ItemText(*tasks_[index], &host::IRcsbMx::GetTaskKey));
      }
      if (finished.size() >= tasks_.size()) return true;
      common::TCommonUtils::Delay(kManagerPollPause);
    }
    HideHint();
    const KitDialogLayoutScope layouts;
    if (!dialogs::ShowCountDownDialog("下载职工未申报明细超时，系统将在%d秒后自动继续下载，您也可以点击【确定】按钮继续下载，"
                                      "或者点击【取消】按钮结束本次等待。",
                                      kDownloadGoOnSeconds, "提示")) {
      return false;
    }
    ShowHint();
  }
}

}  // namespace velquor
