/*
 * Passes a submission request either to the dialog or to a substitute step, and keeps a copy of
 * the request for later reading. The copy and the substitute live in function-local statics,
 * created on first use and shared by all callers.
 */
#include "velquor/refund/refund_submission_step.h"

#include <utility>

#include "velquor/refund/xztfzh_dialog.h"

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
  if (Step()) return Step()(request, savedIds);
  auto* dialog = vcl::Create<TfrmXztfzh>(nullptr);
  dialog->SetRequest(request);
  try {
    dialog->ShowModal();
  } catch (...) {
    dialog->Free();
    throw;
  }
  // Read before Free ends the dialog; the ids are appended, so earlier entries in savedIds stay.
  for (const auto& id : dialog->SavedIds()) savedIds.push_back(id);
  const bool saved = dialog->Saved();
  dialog->Free();
  return saved;
}

const RefundSubmissionRequest& LastRefundSubmission() { return LastRequest(); }

void SetRefundSubmissionStep(RefundSubmissionStep step) { Step() = std::move(step); }

}  // namespace velquor
