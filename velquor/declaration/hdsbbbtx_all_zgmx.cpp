// 查看职工未申报明细: the details of all loaded items are downloaded in two steps per item (every item's step
// started, then polled in rounds of 2 seconds until every task key is finished; after 60 rounds the user may
// wait for another 60 within a 15-second count-down), then the dialog of all employees' details opens.

#include <set>
#include <string>
#include <vector>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/frm_djs.h"
#include "velquor/core/kit_dialog_layouts.h"
#include "velquor/declaration/all_ycl_zgmx_dialog.h"
#include "velquor/declaration/hdsbbbtx_view.h"
#include "velquor/declaration/row_names.h"

namespace velquor {

namespace {

constexpr int kPollRounds = 60;
constexpr uint32_t kPollWait = 2000;
constexpr int kGoOnSeconds = 15;

using TaskList = std::vector<rtl::ComPtr<host::IRcsbMx>>;
using BeginStep = bool (host::IRcsbMx::*)(std::string&);
using PollStep = int32_t (host::IRcsbMx::*)(const std::string&);

// The task's failure told; the wait hint is hidden before.
class ZgmxDownload {
public:
  explicit ZgmxDownload(TaskList tasks) : tasks_(std::move(tasks)) {}
  ~ZgmxDownload() { HideHint(); }
  ZgmxDownload(const ZgmxDownload&) = delete;
  ZgmxDownload& operator=(const ZgmxDownload&) = delete;

  bool Run() {
    ShowHint();
    return RunStep(&host::IRcsbMx::BeginZgmxStep1, &host::IRcsbMx::PollZgmxStep1) &&
           RunStep(&host::IRcsbMx::BeginZgmxStep2, &host::IRcsbMx::PollZgmxStep2);
  }

private:
  void ShowHint() {
    common::GetIPlatformManager()->ShowWaitHint("下载职工未申报明细");
    hinted_ = true;
  }
  void HideHint() {
    if (hinted_) common::GetIPlatformManager()->HideWaitHint();
    hinted_ = false;
  }
  bool Fail(host::IRcsbMx& task) {
    HideHint();
    std::string text;
    task.GetErrorText(text);
    common::GetIUIService()->ShowWarning(text, 0);
    return false;
  }

  bool RunStep(BeginStep begin, PollStep poll) {
    std::vector<std::string> ids(tasks_.size());
    for (size_t index = 0; index < tasks_.size(); ++index) {
      if (!(tasks_[index].Get()->*begin)(ids[index])) return Fail(*tasks_[index]);
    }
    std::set<std::string> finished;
    for (;;) {
      for (int round = 0; round < kPollRounds; ++round) {
        for (size_t index = 0; index < tasks_.size(); ++index) {
          const int32_t answer = (tasks_[index].Get()->*poll)(ids[index]);
          if (answer == -1) return Fail(*tasks_[index]);
          if (answer == 0) finished.insert(ItemText(*tasks_[index], &host::IRcsbMx::GetTaskKey));
        }
        if (finished.size() >= tasks_.size()) return true;
        common::TCommonUtils::Delay(kPollWait);
      }
      HideHint();
      const KitDialogLayoutScope layouts;
      if (!dialogs::ShowCountDownDialog("下载职工未申报明细超时，系统将在%d秒后自动继续下载，您也可以点击【确定】按钮继续下载，"
                                        "或者点击【取消】按钮结束本次等待。",
                                        kGoOnSeconds, "提示")) {
        return false;
      }
      ShowHint();
    }
  }

  TaskList tasks_;
  bool hinted_ = false;
};

TaskList ZgmxTasks() {
  rtl::ComPtr<host::IRcsbMxItems> items;
  common::GetIHdsbMgr()->GetZgmxTasks(items);
  TaskList tasks;
  for (int32_t index = 0; items != nullptr && index < items->GetCount(); ++index) tasks.push_back(items->GetItem(index));
  return tasks;
}

}  // namespace

// The grid shows the downloaded state: the merged JSON is built again (kept as it was when that fails),
// else the standard grid is filled again.
void TfrmHdsbbbtx::RefreshAfterZgmx() {
  if (!MergedDisplay()) return FreshData();
  nlohmann::json merged;
  if (!Manager()->MergeByXzlx(items_.Get(), merged)) return;
  merged_ = std::move(merged);
  ShowMxDataByHzl();
}

void TfrmHdsbbbtx::btnAllZgmxClick(vcl::TObject*) {
  SetEnabled(false);
  btnAllZgmx->SetEnabled(false);
  struct EnableAgain {
    TfrmHdsbbbtx& view;
    ~EnableAgain() {
      view.SetEnabled(true);
      view.btnAllZgmx->SetEnabled(true);
    }
  } enableAgain{*this};
  if (!Manager()->IsAllZgmxDownloaded()) {
    common::GetIUIService()->ShowInfo("职工未申报明细数据量较大，下载时间较长，请耐心等待", 0);
    if (!ZgmxDownload(ZgmxTasks()).Run()) return;
    RefreshAfterZgmx();
  }
  ShowAllYclZgmx();
}

}  // namespace velquor
