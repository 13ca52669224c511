#pragma once
// The details of many items downloaded in two steps: every task's step started, then polled in rounds of
// 2 seconds until every task key is finished; after 60 rounds the user may wait for another 60 within a
// 15-second count-down (the finished keys are kept). A task's failure is told with its own text.

#include <functional>
#include <string>
#include <vector>

#include "host/rcsb_mx_intf.h"

namespace velquor {

using ZgmxTaskList = std::vector<rtl::ComPtr<host::IRcsbMx>>;

// The manager's download tasks.
ZgmxTaskList ZgmxTasks();

class ZgmxDownload {
public:
  // show and hide put up and take down what covers the wait (the wait hint or the splash).
  ZgmxDownload(ZgmxTaskList tasks, std::function<void()> show, std::function<void()> hide)
      : tasks_(std::move(tasks)), show_(std::move(show)), hide_(std::move(hide)) {}
  ~ZgmxDownload() { HideHint(); }
  ZgmxDownload(const ZgmxDownload&) = delete;
  ZgmxDownload& operator=(const ZgmxDownload&) = delete;

  // True when both steps finished for every task.
  bool Run();

private:
  using BeginStep = bool (host::IRcsbMx::*)(std::string&);
  using PollStep = int32_t (host::IRcsbMx::*)(const std::string&);

  void ShowHint();
  void HideHint();
  bool Fail(host::IRcsbMx& task);
  bool RunStep(BeginStep begin, PollStep poll);

  ZgmxTaskList tasks_;
  std::function<void()> show_, hide_;
  bool shown_ = false;
};

}  // namespace velquor
