/*
 * Polls a list of serials in repeated passes until they are answered, one fails or the user gives
 * up. PollPass shrinks the list, which is WaitForRefundSerials' own copy, and lastPoll is carried
 * from pass to pass.
 */
#include "velquor/refund/refund_wait_loop.h"

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

// One pass over the pending serials, last to first; answered serials leave the list.
RefundWaitResult PollPass(std::vector<std::string>& serials, const RefundSerialPoll& poll, int32_t lastPoll) {
  // Going down from the end keeps the unvisited indexes valid: erasing index 2 of 3 leaves 1 and 0
  // where they were.
  for (size_t i = serials.size(); i-- > 0;) {
    lastPoll = poll(serials[i]);
    if (lastPoll == -1) return {RefundWaitEnd::kFailed, lastPoll};
    if (lastPoll == 0) serials.erase(serials.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return {RefundWaitEnd::kFinished, lastPoll};
}

bool KeepWaiting(common::TWaitHint& hint, const RefundWaitTexts& texts) {
  hint.Hide();
  if (!common::GetIUIService()->AskYesNo(texts.question, 0)) return false;
  hint.Show(texts.waitText);
  return true;
}

}  // namespace

RefundWaitResult WaitForRefundSerials(common::TWaitHint& hint, std::vector<std::string> serials,
                                      const RefundSerialPoll& poll, const RefundWaitTexts& texts) {
  int32_t lastPoll = 0;
  int passes = 0;
  while (true) {
    const RefundWaitResult pass = PollPass(serials, poll, lastPoll);
    lastPoll = pass.lastPoll;
    // A list that was empty from the start also ends here, as finished with lastPoll 0.
    if (pass.end == RefundWaitEnd::kFailed || serials.empty()) return pass;
    // The first question follows the 60th pass directly, after 59 pauses or about 118 seconds plus
    // the polling time.
    if (++passes == kRefundQueryPasses) {
      if (!KeepWaiting(hint, texts)) return {RefundWaitEnd::kDeclined, lastPoll};
      passes = 0;
    }
    common::TCommonUtils::Delay(kRefundQueryPauseMs);
  }
}

}  // namespace velquor
