#include "velquor/employee/reception_poll.h"

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "dialogs/djs_dialog.h"

namespace velquor {

namespace {
constexpr int kPollsPerPass = 60;
constexpr uint32_t kPollInterval = 2000;
constexpr int kCountDownSeconds = 15;
}  // namespace

PollOutcome PollUntilReady(const std::function<int32_t()>& poll, const std::string& hint, const std::string& question) {
  auto platform = common::GetIPlatformManager();
  for (;;) {
    platform->ShowWaitHint(hint);
    for (int attempt = 0; attempt < kPollsPerPass; ++attempt) {
      const int32_t answer = poll();
      if (answer == 0) return PollOutcome::Ready;
      if (answer == -1) {
        platform->HideWaitHint();
        return PollOutcome::Failed;
      }
      common::TCommonUtils::Delay(kPollInterval);
    }
    platform->HideWaitHint();
    if (!dialogs::ShowCountDownDialog(question, kCountDownSeconds, "提示")) return PollOutcome::Stopped;
  }
}

}  // namespace velquor
