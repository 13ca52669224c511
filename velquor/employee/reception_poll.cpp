/*
 * Repeats a query until it is ready, fails or the user declines another pass; a full pass waits
 * about 60 x 2000 ms, or two minutes, besides the time the queries take.
 */
#include "velquor/employee/reception_poll.h"

#include "common/common_utils.h"
#include "dialogs/djs_dialog.h"

namespace velquor {

namespace {
constexpr int kPollsPerPass = 60;
constexpr uint32_t kPollInterval = 2000;
constexpr int kCountDownSeconds = 15;
}  // namespace

PollOutcome PollUntilReady(const std::function<int32_t()>& poll, common::TWaitHint& hint, const std::string& text,
                           const std::string& question) {
  for (;;) {
    hint.Show(text);
    for (int attempt = 0; attempt < kPollsPerPass; ++attempt) {
      const int32_t answer = poll();
      if (answer == 0) return PollOutcome::Ready;
      if (answer == -1) {
        hint.Hide();
        return PollOutcome::Failed;
      }
      // The last poll of a pass is followed by this wait too, before the question appears.
      common::TCommonUtils::Delay(kPollInterval);
    }
    hint.Hide();
    if (!dialogs::ShowCountDownDialog(question, kCountDownSeconds, "提示")) return PollOutcome::Stopped;
  }
}

}  // namespace velquor
