#pragma once
// One unit of awaited work: a method run on a worker thread, its result code and message.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace common {

class TSyncTask {
public:
  // Fills the message as it likes and returns the result code (0 is success for this plug-in's callers).
  using Method = std::function<int32_t(std::string& message, int32_t param)>;

  TSyncTask() = default;
  explicit TSyncTask(Method method) : method_(std::move(method)) {}
  virtual ~TSyncTask() = default;
  TSyncTask(const TSyncTask&) = delete;
  TSyncTask& operator=(const TSyncTask&) = delete;

  virtual std::string ClassName() const { return "TSyncTask"; }
  virtual void BeforeRun() {}
  // Calls the method, when one is set, and keeps its return value as the result code.
  virtual void Run();
  virtual void AfterRun() {}

  int32_t ResultCode() const { return resultCode_; }
  void SetResultCode(int32_t code) { resultCode_ = code; }
  const std::string& Message() const { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  bool Finished() const { return finished_; }
  void SetFinished(bool finished) { finished_ = finished; }
  int32_t Param() const { return param_; }

private:
  int32_t resultCode_ = 0;
  std::string message_;
  Method method_;
  std::atomic<bool> finished_{false};
  int32_t param_ = 0;
};

// Runs the task on the calling (worker) thread: BeforeRun, Run, AfterRun. An exception is kept as the
// task's message, "ClassName:[..],Funcname:[doSysTask],err:[..]", with the result code -1, so that a
// failed method never reads as success. The task is marked finished in every case.
void RunSyncTask(TSyncTask& task);

}  // namespace common
