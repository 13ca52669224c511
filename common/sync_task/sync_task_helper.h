#pragma once
// Runs work off the main thread and awaits it there with a time-out, handling the main thread's messages
// between waits of 100 ms so the user interface stays responsive. Message 1280 to the runner's hidden
// window restarts the time-out. A runner serves one Execute at a time, on the thread that made it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "common/sync_task/sync_task.h"
#include "win/types.h"

namespace common {

constexpr win::UINT kRestartSyncTimeoutMessage = 1280;

class TSyncTaskHelper {
public:
  // Type 0 runs the task set with SetTask; type 1 runs the method set with SetMethod as a new task of the
  // process-wide manager; any other type is refused by Execute.
  explicit TSyncTaskHelper(uint8_t syncType);
  ~TSyncTaskHelper();
  TSyncTaskHelper(const TSyncTaskHelper&) = delete;
  TSyncTaskHelper& operator=(const TSyncTaskHelper&) = delete;

  void SetMethod(TSyncTask::Method method) { method_ = std::move(method); }
  void SetTask(std::shared_ptr<TSyncTask> task) { task_ = std::move(task); }
  // A negative time-out ends the wait after its first 100 ms.
  void SetTimeout(int32_t milliseconds) { timeout_ = milliseconds; }

  // Returns the result code: the method's, -2 at the time-out, -3 for a bad type; -1 stays when Execute
  // raises (no worker could be made, type 0 without a task). A worker that timed out runs on to its end.
  int32_t Execute();

  int32_t ResultCode() const { return resultCode_; }
  const std::string& Message() const { return message_; }
  const std::shared_ptr<TSyncTask>& Task() const { return task_; }
  win::HWND Window() const { return window_; }

private:
  static win::LRESULT WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
  bool TimedOut() const;

  std::shared_ptr<TSyncTask> task_;
  std::string message_;
  int32_t resultCode_ = -1;
  const uint8_t syncType_;
  TSyncTask::Method method_;
  int32_t timeout_ = 0;
  const win::HWND window_;
  std::atomic<uint32_t> startTick_{0};
};

}  // namespace common
