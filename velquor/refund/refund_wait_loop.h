#pragma once
// The waiting loop of the refund queries: a pass polls every pending serial once, from the last to the
// first; while serials are pending the loop waits 2000 ms between passes. After 60 such passes the
// caller's wait hint is hidden and the user is asked whether to keep waiting; yes shows the wait hint again
// with the wait text and allows another 60 passes. A poll that fails ends the loop at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace common {
class TWaitHint;
}

namespace velquor {

inline constexpr int kRefundQueryPasses = 60;
inline constexpr uint32_t kRefundQueryPauseMs = 2000;

enum class RefundWaitEnd { kFinished, kFailed, kDeclined };

struct RefundWaitResult {
  RefundWaitEnd end = RefundWaitEnd::kFinished;
  // The value of the last poll made (the late-fee query hands it back when the user declines).
  int32_t lastPoll = 0;
};

// Polls one serial: -1 failed, 0 answered (the poller takes the answer), anything else not yet.
using RefundSerialPoll = std::function<int32_t(const std::string& serial)>;

struct RefundWaitTexts {
  std::string question;
  std::string waitText;
};

RefundWaitResult WaitForRefundSerials(common::TWaitHint& hint, std::vector<std::string> serials,
                                      const RefundSerialPoll& poll, const RefundWaitTexts& texts);

}  // namespace velquor
