#pragma once
// The rules of the account and handler step that do not depend on its controls: the check of an
// identity-card number, the order of the checks of "提交申请", the members each application gets, when
// attachments are offered, and the attachments web pages of area "32". Refund account numbers are
// masked with MaskRefundAccount of refund_viewer_rules.h.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// Exactly 15 characters all ASCII digits, or exactly 18 all ASCII letters or digits.
bool IsValidIdCardNumber(const std::string& number);

// What the user chose; a code is "" when no entry (or "请选择") is chosen. Texts as typed.
struct RefundHandlerChoice {
  bool withAccounts = true;
  std::string yhhbDm;
  std::string account;  // the chosen account's index in the account list
  std::string tdsfyylxDm;
  std::string tdsfyylxMc;
  std::string tfsqlyDm;
  std::string sqly;
  std::string name;
  std::string zjlxDm;
  std::string zjhm;
  std::string phone;
  std::string detail;
  bool attachmentButton = false;
  bool attachmentsPicked = false;
  std::string area;
};

struct RefundHandlerRefusal {
  std::string text;     // "" when every check passed
  std::string control;  // the control to focus
};

// The first failing check, in the order of the step.
RefundHandlerRefusal FirstHandlerRefusal(const RefundHandlerChoice& choice);

// The members of every "jbxxqForm": the account's (only with accounts; tfyhmc the bank's name), reasons
// and handler, texts trimmed and raw (the service's message writer escapes them once).
nlohmann::json HandlerFormKeys(const RefundHandlerChoice& choice, const nlohmann::json& account,
                               const std::string& bankName);

// Whether "附报资料上传" is offered: ENABLE_GZLTF "Y", a configuration whose "xtcsList" has
// "SBF00001072021011" "Y" (any case) and whose "glxxList" is not empty.
bool AttachmentButtonVisible(const std::string& enableGzltf, const nlohmann::json& config);

// The attachments web page of each saved application opened in turn, 200 ms apart: only an "https://"
// address, the tdsfuuid percent-encoded. False (nothing opened) for any other address.
bool OpenAttachmentPages(const std::string& address, const std::vector<std::string>& tdsfuuids);

}  // namespace velquor
