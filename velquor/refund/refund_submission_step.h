#pragma once
// The hand-over of a new application's documents to the account and submission step (TfrmXztfzh). The
// last request is kept; a step put in place of the dialog answers instead of it.

#include <functional>

#include <nlohmann/json.hpp>

namespace velquor {

struct RefundSubmissionRequest {
  nlohmann::json applications;
  nlohmann::json accounts;  // null for offsets, which ask no account
  nlohmann::json refundReasons;
  nlohmann::json attachments;  // null when no attachment configuration is known
  nlohmann::json applicationReasons;
};

// True when at least one application was saved; their tdsfuuid are added to savedIds.
bool ShowXztfzh(const RefundSubmissionRequest& request, nlohmann::json& savedIds);

// What the last call was given.
const RefundSubmissionRequest& LastRefundSubmission();

using RefundSubmissionStep = std::function<bool(const RefundSubmissionRequest&, nlohmann::json& savedIds)>;
// Puts another step in place of the dialog (an empty function restores it).
void SetRefundSubmissionStep(RefundSubmissionStep step);

}  // namespace velquor
