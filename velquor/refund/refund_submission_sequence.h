#pragma once
// The submission of the applications of the account and handler step, one after the other: each is
// sent with the chosen keys, stored locally when saved, and its attachments uploaded (not in area "32",
// where the attachments go up through a web page). A failure asks whether to go on with the rest; the
// outcome is summed up once at the end. An application saved whose upload failed is returned but counts
// as failed.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

inline constexpr char kAllRefundsSaved[] = "退费申请保存成功！退费金额并非实时到账，可及时关注退费申请记录！";

struct RefundSubmissionChoice {
  // Members written into every "jbxxqForm" before it goes (account, reasons, handler), raw texts: the
  // service's message writer escapes them once.
  nlohmann::json formKeys = nlohmann::json::object();
  // The attachment types still to be sent with the applications, or null.
  nlohmann::json pendingAttachmentTypes;
  // The attachments picked for upload after saving, or null.
  nlohmann::json attachments;
  std::string area;
};

struct RefundSubmissionOutcome {
  bool saved = false;
  nlohmann::json savedIds = nlohmann::json::array();
  // The applications saved with their attachments, in order.
  std::vector<std::string> successes;
};

RefundSubmissionOutcome SubmitRefundApplications(nlohmann::json& applications, const RefundSubmissionChoice& choice);

}  // namespace velquor
