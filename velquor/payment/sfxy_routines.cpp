// The agreement list query and the verification with the bank, shared by the
// agreement views.

#include "common/intf/sfxy_service_intf.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_layout.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

constexpr char kOtherDebitAgreement[] = "单位已存在有效的银行代扣协议，如需修改请撤销原协议。";

// Missing or non-numeric text becomes -1 and counts as unknown: "3" passes, "2" and "x" do not.
bool KnownPkbz(const nlohmann::json& agreement) {
  const int pkbz = rtl::StrToIntDef(rtl::JsonMemberText(agreement, "pkbz"), -1);
  return pkbz == 0 || pkbz == 1 || pkbz == 3 || pkbz == 5;
}

bool VerifiedDebitAgreement(const nlohmann::json& agreement) {
  return AllowsBatchDebit(agreement) && rtl::JsonMemberText(agreement, "sfxyztDm") == "02";
}

}  // namespace

// Narrower than KnownPkbz: kinds 0 and 5 stay in the list but allow no batch debit.
bool AllowsBatchDebit(const nlohmann::json& agreement) {
  const int pkbz = rtl::StrToIntDef(rtl::JsonMemberText(agreement, "pkbz"), -1);
  return pkbz == 1 || pkbz == 3;
}

std::string GetSfxyXgrDm(const std::string& defaultValue) {
  const std::string value = AreaDifferValue("sfxy_xgrdm");
  return value.empty() ? defaultValue : value;
}

// On failure error holds the service's message. An answer that is no array becomes an empty list
// and still counts as success.
bool TFrmNewSfxy::QuerySfxyList(nlohmann::json& list, std::string& error, host::IProgressView* progress, int32_t step) {
  auto service = common::GetISfxyServiceIntf();
  if (!service->GetSfxyLb(common::GetIKjywrInfo()->GetDjxh(), list, progress, step)) {
    error = service->GetErrorMsg();
    return false;
  }
  if (!list.is_array()) list = nlohmann::json::array();
  // Runs backwards because erase moves the later elements down. The test comes before the
  // decrement, so the unsigned index stops after 0 and an empty list is skipped.
  for (size_t i = list.size(); i-- > 0;) {
    if (!KnownPkbz(list[i])) list.erase(i);
  }
  return true;
}

// Returns 0 when verified, 1 when refused and 255 when a service call failed; error is set for 1
// and 255.
int TFrmNewSfxy::VerifySfxy(nlohmann::json& agreement, std::string& error, host::IProgressView* progress,
                            int32_t step) {
  const int32_t half = step / 2;
  if (AllowsBatchDebit(agreement)) {
    nlohmann::json list = nlohmann::json::array();
    if (!QuerySfxyList(list, error, progress, half)) return 255;
    for (const auto& other : list) {
      if (!VerifiedDebitAgreement(other)) continue;
      error = kOtherDebitAgreement;
      return 1;
    }
  } else {
    // Uses up the half the skipped query would have taken, so both paths go on from the same
    // progress.
    AdvanceProgress(progress, half);
  }
  auto service = common::GetISfxyServiceIntf();
  std::string recode;
  std::string message;
  if (!service->synCheckSfxy(common::GetIKjywrInfo()->GetDjxh(), agreement, recode, message, progress, half)) {
    error = service->GetErrorMsg();
    return 255;
  }
  // A completed call is not yet an acceptance: the code must be "FDA", in either case.
  if (rtl::SameText(recode, "FDA")) return 0;
  error = "三方协议验证失败，失败原因：" + message;
  return 1;
}

}  // namespace velquor
