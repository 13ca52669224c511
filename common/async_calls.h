#pragma once
// Asynchronous calls: work run on a thread of its own, its completion handed back to the main thread
// (the thread that started the first call) as a posted message, dispatched whenever that thread reads
// its messages. TAsyncCallsHelper keeps started calls alive until they end, so a starter may let go of
// its call at once; at unload it waits for them, keeping the main thread's messages flowing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "rtl/thread.h"

namespace common {

class TAsyncCall : public rtl::Thread {
public:
  // Starts work at once. done, when given, runs on the main thread after work has ended (also when work
  // raised: FatalExceptionMessage() then tells what).
  explicit TAsyncCall(std::function<void()> work, std::function<void()> done = {});
  ~TAsyncCall() override;

  // The done routine has run (or there was none and work has ended).
  bool Delivered() const { return *delivered_; }

protected:
  void Execute() override;

private:
  std::function<void()> work_;
  std::function<void()> done_;
  // Shared with the posted delivery, which may run after the call is gone.
  std::shared_ptr<std::atomic<bool>> delivered_ = std::make_shared<std::atomic<bool>>(false);
};

using AsyncCallPtr = std::shared_ptr<TAsyncCall>;

// A started call.
AsyncCallPtr AsyncCall(std::function<void()> work, std::function<void()> done = {});

class TAsyncCallsHelper {
public:
  static constexpr uint32_t kFinalWaitMs = 20000;

  // The process-wide keeper, made on first use; it waits for its calls when the module unloads.
  static TAsyncCallsHelper& Instance();

  TAsyncCallsHelper() = default;
  ~TAsyncCallsHelper();
  TAsyncCallsHelper(const TAsyncCallsHelper&) = delete;
  TAsyncCallsHelper& operator=(const TAsyncCallsHelper&) = delete;

  // Keeps the call until it has ended; calls that have ended are let go here.
  void Add(AsyncCallPtr call);
  // Calls kept and not yet let go.
  size_t Count() const;
  // Waits up to timeoutMs on the rtl clock for the calls, dispatching the calling thread's messages
  // meanwhile, then lets every call go. Calls still running are asked to stop and left to end on their
  // own. True when all had ended.
  bool WaitAndRelease(uint32_t timeoutMs = kFinalWaitMs);
  // Whether every kept call has finished its work.
  bool AllEnded() const;

private:
  mutable std::mutex mutex_;
  std::vector<AsyncCallPtr> calls_;
};

}  // namespace common
