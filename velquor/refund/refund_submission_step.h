#pragma once
// The hand-over of a new application's documents to the account and submission step. Until that dialog
// is built, the step records what it was given and saves nothing.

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
// Puts another step in place of the recording one (an empty function restores it).
void SetRefundSubmissionStep(RefundSubmissionStep step);

}  // namespace velquor
