// The "next" step of the new-application dialog: what the submission step needs, asked once per
// management view and kept in the caches, then the submission itself.

#include <algorithm>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "host/company_service_intf.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/refund/refund_submission_step.h"
#include "velquor/refund/refund_tax_offices.h"

namespace velquor {

namespace {

constexpr char kNoAttachmentArea[] = "32";
constexpr char kCompanyReason[] = "402";

// Null and an empty array count as not filled; any other value counts as filled.
bool IsFilled(const nlohmann::json& value) { return !value.is_null() && !(value.is_array() && value.empty()); }

}  // namespace

// Works in two stages, each skipped once its result is there: the offices go into
// caches_.taxOffices, the distinct codes for the query into taxOfficeCodes_. The first stage turns
// the competent office into a section code and asks the service with that. On failure nothing is
// stored, so the next search asks again.
bool TfrmNewDwtfsq::GetTaxOffices(std::string& error) {
  const std::string competent = common::GetIKjywrInfo()->GetZgswjg();
  if (caches_.taxOffices.is_null()) {
    std::string section;
    common::GetICompanyService()->GetZgswksDm(competent, jfrlxDm_, section);
    if (section.empty()) {
      error = "当前单位参保登记信息没有税务机关信息";
      return false;
    }
    rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
    nlohmann::json answer;
    if (!service->synCxSkssswjgDmBySwksDm(nlohmann::json::array({section}), answer)) {
      error = service->GetErrorMsg();
      return false;
    }
    // A null answer is stored as an empty array, because null means "not asked yet" here.
    caches_.taxOffices = answer.is_null() ? nlohmann::json::array() : std::move(answer);
  }
  if (taxOfficeCodes_.is_null()) taxOfficeCodes_ = DistinctTaxOffices(caches_.taxOffices, competent);
  return true;
}

// Hands out the cached accounts, and leaves the caller's value alone when it returns false. Having
// no account counts as a failure, since the refund needs one.
bool TfrmNewDwtfsq::FetchAccounts(nlohmann::json& accounts) {
  // Unlike the other caches, an empty list is asked for again, so an account registered after the
  // warning below is found on the next try.
  if (!IsFilled(caches_.bankAccounts)) {
    common::TWaitHint hint("查询银行账户信息");
    rtl::ComPtr<common::ISbfjnService> service = common::GetISbfjnService();
    nlohmann::json fetched;
    const bool ok = service->synCxnsrckzhbgxx(common::GetIKjywrInfo()->GetDjxh(), fetched, true, nullptr, 0);
    // Hidden by hand, because the hint object lives on to the end of the block, past the warning.
    hint.Hide();
    if (!ok) {
      common::Warn("查询银行账户信息失败：" + service->GetErrorMsg());
      return false;
    }
    caches_.bankAccounts = fetched.is_array() ? std::move(fetched) : nlohmann::json::array();
  }
  if (caches_.bankAccounts.empty()) {
    common::Warn("该单位不存在退费银行账号，请先登记退费银行账号再进行退费。");
    return false;
  }
  accounts = caches_.bankAccounts;
  return true;
}

// Asks only with a workflow, outside the one excluded area and while nothing is cached. A failure
// warns but does not stop the submission; the cache stays null, so the next try asks again.
void TfrmNewDwtfsq::FetchAttachmentConfig() {
  if (!workflow_ || !caches_.attachmentConfig.is_null() || area_ == kNoAttachmentArea) return;
  common::TWaitHint hint("查询附报资料上传配置信息");
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  nlohmann::json config;
  const bool ok = service->synFbzlpzxxCx(common::GetIKjywrInfo()->GetZgswjg(), config);
  hint.Hide();
  if (!ok) {
    common::Warn("查询附报资料上传配置信息失败：" + service->GetErrorMsg());
    return;
  }
  // An answer that is not an object is stored as an empty one, which counts as asked.
  caches_.attachmentConfig = config.is_object() ? std::move(config) : nlohmann::json::object();
}

// Gives null when no configuration is cached. Otherwise it carries the common parameter list and
// the link list of the current way; a list missing from the configuration goes in as null.
nlohmann::json TfrmNewDwtfsq::AttachmentBlock() const {
  const nlohmann::json& config = caches_.attachmentConfig;
  if (!config.is_object()) return nullptr;
  const char* links = GetWayCode() == kOffsetWayCode ? "glxxList_dj" : "glxxList_tf";
  return {{"xtcsList", config.value("xtcsList", nlohmann::json())}, {"glxxList", config.value(links, nlohmann::json())}};
}

bool TfrmNewDwtfsq::FetchApplicationReasons() {
  // An empty list counts as an answer here and is not asked for again.
  if (!caches_.applicationReasons.is_null()) return true;
  common::TWaitHint hint("查询退费申请理由");
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  nlohmann::json reasons;
  const bool ok = service->synTfsqlyCx(reasons, jfrlxDm_);
  hint.Hide();
  if (!ok) {
    common::Warn("查询退费申请理由失败：" + service->GetErrorMsg());
    return false;
  }
  caches_.applicationReasons = reasons.is_null() ? nlohmann::json::array() : std::move(reasons);
  return true;
}

// Takes only the first entry of "tfyyList" with the company code, so the result holds one reason
// or none. The code is compared as text; a numeric 402 would not match.
nlohmann::json TfrmNewDwtfsq::RefundReasons() const {
  nlohmann::json reasons = nlohmann::json::array();
  auto list = init_.find("tfyyList");
  if (list == init_.end() || !list->is_array()) return reasons;
  auto first = std::find_if(list->begin(), list->end(), [](const nlohmann::json& reason) {
    return reason.is_object() && reason.value("tdsfyylx_dm", nlohmann::json()) == kCompanyReason;
  });
  if (first != list->end()) reasons.push_back(*first);
  return reasons;
}

// Expects applications_ to be filled by one of the collecting methods. Missing accounts or
// application reasons end the step before the submission opens, while a missing attachment
// configuration does not. The offset way needs no bank account and skips that query.
void TfrmNewDwtfsq::ProceedToSubmission() {
  RefundSubmissionRequest request;
  if (GetWayCode() != kOffsetWayCode && !FetchAccounts(request.accounts)) return;
  FetchAttachmentConfig();
  request.attachments = AttachmentBlock();
  if (!FetchApplicationReasons()) return;
  request.applications = applications_;
  request.refundReasons = RefundReasons();
  request.applicationReasons = caches_.applicationReasons;
  nlohmann::json savedIds = nlohmann::json::array();
  result_ = ShowXztfzh(request, savedIds);
  // Lines are dropped only after a successful submission, so a cancelled or failed one leaves the
  // result list as it was.
  if (result_) DropSubmitted(savedIds);
}

// Outside the receipt mode the whole result is used up by a submission, so everything is cleared.
void TfrmNewDwtfsq::DropSubmitted(const nlohmann::json& savedIds) {
  if (mode_ != static_cast<int32_t>(NewRefundMode::kByReceipt)) {
    wayItems_ = nlohmann::json::array();
    ClearGrid();
    return;
  }
  // Only the submitted receipts go; the others stay selectable.
  nlohmann::json kept = nlohmann::json::array();
  for (const nlohmann::json& receipt : wayItems_) {
    const nlohmann::json id = receipt.is_object() ? receipt.value("tdsfuuid", nlohmann::json()) : nlohmann::json();
    // The ids were written into wayItems_ by CollectReceiptApplications. With ids a, a and none,
    // and a saved, only the last line is kept: its id reads as null, which is not among the saved
    // ones.
    if (std::find(savedIds.begin(), savedIds.end(), id) == savedIds.end()) kept.push_back(receipt);
  }
  wayItems_ = std::move(kept);
  // Filters again with the number still selected, which brings the grid and shownReceipts_ in line
  // with what is left.
  btnSptfResultSearchClick(nullptr);
}

}  // namespace velquor
