/*
 * Asks the gateway for the refund states of pending applications and stores the answer.
 * RefreshRefundStatus takes the query lists from the local store, starts a query that yields a
 * serial, and has PollRound ask for that serial's result. The answer goes into the store, and the
 * caller learns only whether one arrived.
 */
#include "velquor/refund/refund_status_refresh.h"

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "vcl/controls/control.h"
#include "velquor/widgets/top_splash.h"
#include "velquor/refund/refund_accessors.h"

namespace velquor {

namespace {

constexpr char kRefreshSplashText[] = "查询退费状态";

enum class RefundPollOutcome { kAnswered, kFailed, kNotReady };

RefundPollOutcome PollRound(common::ITfglServiceIntf& service, const std::string& serial) {
  for (int poll = 0; poll < kRefundStatusPolls; ++poll) {
    nlohmann::json result;
    const int32_t state = service.synSbfTfztCxFk(serial, result);
    if (state == 0) {
      GetIDwtfglDAOIntf()->SaveStatusResult(result);
      return RefundPollOutcome::kAnswered;
    }
    // Any state other than 0 and -1 means not ready yet, so the loop pauses and asks again until
    // the round is used up.
    if (state == -1) return RefundPollOutcome::kFailed;
    common::TCommonUtils::Delay(kRefundStatusPollPauseMs);
  }
  return RefundPollOutcome::kNotReady;
}

// The splash hidden and the view enabled again however the refresh ends.
class RefreshGuard {
public:
  RefreshGuard(bool withUi, vcl::TControl* view) : withUi_(withUi), view_(view) {
    if (withUi_) ShowTopSplash(kRefreshSplashText);
    if (view_) view_->SetEnabled(false);
  }
  ~RefreshGuard() {
    if (view_) view_->SetEnabled(true);
    if (withUi_) HideTopSplash();
  }
  RefreshGuard(const RefreshGuard&) = delete;
  RefreshGuard& operator=(const RefreshGuard&) = delete;

private:
  bool withUi_;
  vcl::TControl* view_;
};

}  // namespace

bool RefreshRefundStatus(const RefundStatusScope& scope, bool withUi, vcl::TControl* view) {
  nlohmann::json gzlList;
  nlohmann::json jblList;
  // Without query lists it ends before the guard exists, so there is no splash and the view is
  // never disabled.
  if (!GetIDwtfglDAOIntf()->GetStatusQueryLists(gzlList, jblList, scope.jfrlxDm, scope.tflx, 1)) return false;
  RefreshGuard guard(withUi, view);
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  std::string serial;
  // Starts as failed, so that a query the gateway does not accept reaches the same warning as a
  // failed poll.
  RefundPollOutcome outcome = RefundPollOutcome::kFailed;
  if (service->synSbfTfztCx(scope.djxh, gzlList, jblList, serial)) {
    outcome = PollRound(*service, serial);
    // A silent refresh gets a single round. With UI, the user may extend the wait round by round,
    // always with the same serial.
    while (outcome == RefundPollOutcome::kNotReady && withUi) {
      // The splash makes way for the question. If the user declines, the guard hides it a second
      // time, so HideTopSplash has to accept a repeated call.
      HideTopSplash();
      if (!common::GetIUIService()->AskYesNo("查询退费状态超时，是否继续等待？", 0)) return false;
      ShowTopSplash(kRefreshSplashText);
      outcome = PollRound(*service, serial);
    }
  }
  if (outcome == RefundPollOutcome::kFailed && withUi) {
    common::GetIUIService()->ShowWarning("查询退费状态失败：" + service->GetErrorMsg(), 0);
  }
  return outcome == RefundPollOutcome::kAnswered;
}

}  // namespace velquor
