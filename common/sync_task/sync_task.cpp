/*
 * Runs a task between its before and after hooks, turning a standard exception into a message and
 * result code -1.
 */
#include "common/sync_task/sync_task.h"

#include <exception>

#include "rtl/format.h"

namespace common {

void TSyncTask::Run() {
  if (method_) resultCode_ = method_(message_, param_);
}

void RunSyncTask(TSyncTask& task) {
  task.SetFinished(false);
  try {
    task.BeforeRun();
    task.Run();
    task.AfterRun();
  } catch (const std::exception& e) {
    task.SetMessage(
        rtl::Format("ClassName:[%s],Funcname:[%s],err:[%s]", {task.ClassName(), "doSysTask", e.what()}));
    task.SetResultCode(-1);
  }
  // Set last, once message and result code are in place.
  task.SetFinished(true);
}

}  // namespace common
