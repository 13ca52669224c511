// The operations of the agreement management view's rows: change, verify, void, revoke and the
// occupational-annuity flag.

#include "common/intf/sfxy_service_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "rtl/base64.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/payment/agreement_manager/agreement_manager_view.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/payment/select_njbz_dialog.h"
#include "velquor/core/payment_json.h"

namespace velquor {

void TFrmDwsfxygl::ChangeAgreement(size_t index) {
  // Edits a copy, so a cancelled dialog leaves the list as it was. The grid row is index + 1
  // because row 0 holds the titles.
  nlohmann::json agreement = agreements_[index];
  if (!ShowEditSfxy(agreements_, agreement)) return;
  agreements_[index] = std::move(agreement);
  WriteRow(static_cast<int>(index) + 1);
}

void TFrmDwsfxygl::VerifyAgreement(size_t index) {
  if (!common::Ask("是否确认验证协议？")) return;
  // A reference into the list: the changes below take effect in agreements_ at once, and WriteRow
  // reads them from there.
  nlohmann::json& agreement = agreements_[index];
  std::string error;
  int result = 0;
  {
    // The inner block ends the wait hint before a message box opens; the other operations do the
    // same.
    common::TWaitHint hint("正在验证，请稍候");
    agreement["xgrDm"] = GetSfxyXgrDm(rtl::JsonMemberText(agreement, "xgrDm"));
    result = TFrmNewSfxy::VerifySfxy(agreement, error, nullptr, 0);
  }
  // Result 0 is success and updates the entry locally without a new query. Result 1 warns and
  // reloads the list; other results warn and leave the rows alone.
  if (result == 0) {
    common::Inform("验证成功，协议已可以使用。");
    agreement["sfxyztDm"] = "02";
    // In this format "nn" stands for minutes, as "mm" is the month.
    agreement["sfxyyztgRq"] = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
    WriteRow(static_cast<int>(index) + 1);
    return;
  }
  common::Warn(error);
  // Reloading replaces agreements_, so the reference taken above must not be used after this call.
  if (result == 1) Refresh();
}

void TFrmDwsfxygl::VoidAgreement(size_t index) {
  if (!common::Ask("是否确定作废该协议？")) return;
  auto service = common::GetISfxyServiceIntf();
  auto company = common::GetIKjywrInfo();
  std::string message;
  bool answered = false;
  {
    common::TWaitHint hint("正在作废，请稍候");
    answered = service->synDeleteSfxy(company->GetDjxh(), company->GetKjywrbm(),
                                      rtl::JsonMemberText(agreements_[index], "sfxydjuuid"), message, nullptr, 0);
  }
  // Two kinds of failure are kept apart: a call that did not go through shows the service's error
  // and keeps the list, while a refusal in the answer shows its message and reloads.
  if (!answered) {
    common::Warn(service->GetErrorMsg());
    return;
  }
  // Success is recognised by this wording within the message, so a changed text would count as a
  // refusal.
  if (message.find("作废成功") == std::string::npos) {
    common::Warn("协议作废失败，失败原因：" + message);
    Refresh();
    return;
  }
  common::Inform("协议作废成功。");
  // Once the status is "04", WriteRow rebuilds the links and AgreementRowLinks gives none of void,
  // change, verify or revoke.
  agreements_[index]["sfxyztDm"] = "04";
  WriteRow(static_cast<int>(index) + 1);
}

void TFrmDwsfxygl::RevokeAgreement(size_t index) {
  if (!common::Ask("协议撤销后无法进行社保费批扣，是否确认撤销？")) return;
  auto service = common::GetISfxyServiceIntf();
  nlohmann::json& agreement = agreements_[index];
  std::string recode;
  std::string message;
  bool answered = false;
  {
    common::TWaitHint hint("正在撤销，请稍候");
    // Set before the call because the whole agreement is passed to the service.
    agreement["xgrDm"] = GetSfxyXgrDm(rtl::JsonMemberText(agreement, "xgrDm"));
    answered = service->synRevokeSfxy(common::GetIKjywrInfo()->GetDjxh(), agreement, recode, message, nullptr, 0);
  }
  if (!answered) {
    common::Warn(service->GetErrorMsg());
    return;
  }
  // Here a code decides, compared without regard to case; the message just explains a refusal.
  if (!rtl::SameText(recode, "FBD")) {
    common::Warn("协议撤销失败，失败原因：" + message);
    Refresh();
    return;
  }
  common::Inform("协议撤销成功。");
  agreement["sfxyztDm"] = "04";
  WriteRow(static_cast<int>(index) + 1);
}

void TFrmDwsfxygl::ChangeAnnuityFlag(size_t index) {
  const nlohmann::json& agreement = agreements_[index];
  const bool current = rtl::SameText(rtl::JsonMemberText(agreement, "zynjxybz"), "Y");
  bool chosen = current;
  // Cancelling the dialog or keeping the present flag ends here, without a call to the service.
  if (!ShowSelectNjbz(chosen) || chosen == current) return;
  auto service = common::GetISfxyServiceIntf();
  std::string reply;
  bool answered = false;
  {
    common::TWaitHint hint("修改职业年金标志");
    answered = service->synGxXgsfxynjbz(common::GetIKjywrInfo()->GetDjxh(), rtl::JsonMemberText(agreement, "sfxydjuuid"),
                                        chosen ? "0" : "1", reply);
  }
  if (!answered) {
    common::Warn("修改职业年金标志失败：" + service->GetErrorMsg());
    return;
  }
  // A reply that is not Base64 is reported rather than shown as decoded noise.
  const auto text = rtl::Base64Decode(reply);
  if (text)
    common::Inform(*text);
  else
    common::Warn("修改职业年金标志失败：返回结果无法解析。");
  // The new flag is not written locally, so the list is reloaded, even when the reply could not be
  // decoded.
  Refresh();
}

}  // namespace velquor
