#include "velquor/refund/refund_submission_step.h"

#include <utility>

namespace velquor {

namespace {

RefundSubmissionRequest& LastRequest() {
  static RefundSubmissionRequest last;
  return last;
}

RefundSubmissionStep& Step() {
  static RefundSubmissionStep step;
  return step;
}

}  // namespace

bool ShowXztfzh(const RefundSubmissionRequest& request, nlohmann::json& savedIds) {
  LastRequest() = request;
  if (!savedIds.is_array()) savedIds = nlohmann::json::array();
  return Step() ? Step()(request, savedIds) : false;
}

const RefundSubmissionRequest& LastRefundSubmission() { return LastRequest(); }

void SetRefundSubmissionStep(RefundSubmissionStep step) { Step() = std::move(step); }

}  // namespace velquor
