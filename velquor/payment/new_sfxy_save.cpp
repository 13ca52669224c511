// The agreement entry dialog's saving (a new agreement or a change) and its
// verification.

#include <string>

#include "common/intf/sfxy_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/agency_choices.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// Area "50" records its entries under one fixed operator code.
constexpr char kFixedEntryArea[] = "50";
constexpr char kFixedEntryOperator[] = "15000000014";

// The dialog, and the button whose call runs, are disabled until the call
// returns or raises.
class BusyDialog {
public:
  BusyDialog(vcl::TControl& dialog, vcl::TControl& button) : dialog_(dialog), button_(button) {
    button_.SetEnabled(false);
    dialog_.SetEnabled(false);
  }
  // Enables both controls whatever their state was before. Anything that should stay disabled must
  // therefore be set after this object is gone, as btnSaveClick does with LockAfterSaving.
  ~BusyDialog() {
    dialog_.SetEnabled(true);
    button_.SetEnabled(true);
  }
  // A copy would enable the controls again when it is destroyed, while the call is still running.
  BusyDialog(const BusyDialog&) = delete;
  BusyDialog& operator=(const BusyDialog&) = delete;

private:
  vcl::TControl& dialog_;
  vcl::TControl& button_;
};

bool RefuseAndFocus(const std::string& text, vcl::TWinControl* focus) {
  common::GetIUIService()->ShowWarning(text, 0);
  // A hidden or disabled control cannot take the focus, and SetFocus would raise an error on it.
  if (focus != nullptr && focus->CanFocus()) focus->SetFocus();
  return false;
}

// In this format nn stands for minutes, since mm means the month.
std::string NowText() { return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now()); }

// The members a new agreement and a change both write, in the service's names.
constexpr const char* kEntryMembers[] = {"pkbz",   "skssswjgDm", "yhhbDm", "yhhbMc",   "qsyhhh",   "jkzh",
                                         "jkzhmc", "xzqhszDm",   "xzqhmc", "yhyywdDm", "yhyywdMc", "khyhhh"};
// The members compared to tell a change from none; pkbz is compared as a
// number.
constexpr const char* kComparedMembers[] = {"skssswjgDm", "xzqhszDm", "yhhbDm", "yhyywdDm", "jkzhmc", "jkzh"};

}  // namespace

// Checks the fields one after another and stops at the first that is missing, with a warning and,
// for most fields, the focus on it. An empty object tells btnSaveClick that the entry was refused
// and the user already informed.
nlohmann::json TFrmNewSfxy::ReadEntry() {
  const bool noChoice = areaCode_ == kAreaWithoutBatchDebitChoice;
  const nlohmann::json none = nlohmann::json::object();
  if (!noChoice && !rbYxpk->Checked() && !rbByxpk->Checked()) {
    RefuseAndFocus("请选择是否允许银行代扣。", nullptr);
    return none;
  }
  // "3" is one of the values AllowsBatchDebit accepts, "5" is not.
  std::string pkbz = rbYxpk->Checked() ? "3" : "5";
  // Without the radio buttons an edited agreement keeps its stored pkbz, so ChangeAgreement sees
  // no difference there, and a new one gets "5".
  if (noChoice) pkbz = editing_ ? rtl::JsonMemberText(agreement_, "pkbz") : "5";
  // Index 0 is the "请选择" entry and -1 means no selection, so both are refused. The comma
  // expression shows the warning and then returns none.
  if (cbbSwjg->ItemIndex() <= 0) return RefuseAndFocus("请选择所属税务机关。", cbbSwjg), none;
  if (region_ == nullptr) return RefuseAndFocus("请选择行政区划。", edtXzqh), none;
  if (cbbYhhb->ItemIndex() <= 0) return RefuseAndFocus("请选择银行行别。", cbbYhhb), none;
  if (branch_ == nullptr) return RefuseAndFocus("请选择开户网点。", edtKhyh), none;
  const std::string name = rtl::Trim(edtZhmc->Text());
  if (name.empty()) return RefuseAndFocus("请输入账户名称。", edtZhmc), none;
  const std::string account = rtl::Trim(edtJfzh->Text());
  if (account.empty()) return RefuseAndFocus("请输入缴费账号。", edtJfzh), none;
  // Region and branch codes come from the chosen records, not from the text in the edit fields.
  // The member names must cover kEntryMembers, which ChangeAgreement copies from here.
  return {{"pkbz", pkbz},
          {"skssswjgDm", ChosenRelatedCode(*cbbSwjg)},
          {"yhhbDm", branch_->yhhbDm},
          {"yhhbMc", cbbYhhb->Text()},
          {"qsyhhh", branch_->qsyhhhDm},
          {"khyhhh", branch_->khyhhhDm},
          {"jkzh", account},
          {"jkzhmc", name},
          {"xzqhszDm", region_->xzqhDm},
          {"xzqhmc", region_->xzqhMc},
          {"yhyywdDm", branch_->yhyywdDm},
          {"yhyywdMc", branch_->yhyywdMc}};
}

void TFrmNewSfxy::btnSaveClick(vcl::TObject*) {
  const nlohmann::json entry = ReadEntry();
  if (entry.empty()) return;
  std::string error;
  bool saved = false;
  {
    // The block ends the wait hint and enables the dialog again before a message is shown; both
    // helpers set error when they return false.
    common::TWaitHint hint("正在保存，请稍候。");
    BusyDialog busy(*this, *btnSave);
    saved = editing_ ? ChangeAgreement(entry, error) : AddAgreement(entry, error);
  }
  if (!saved) {
    common::GetIUIService()->ShowWarning(error, 0);
    return;
  }
  if (editing_) {
    state_ = SfxyDialogState::kChanged;
    common::GetIUIService()->ShowInfo("协议修改成功。", 0);
  } else {
    state_ = SfxyDialogState::kAdded;
    // btnCheckClick later updates this agreement through list_.back(), so it has to stay the last
    // one.
    list_.push_back(agreement_);
    common::GetIUIService()->ShowInfo("协议保存成功，请进行协议验证，验证通过后协议可用。", 0);
  }
  LockAfterSaving();
}

void TFrmNewSfxy::LockAfterSaving() {
  btnSave->SetEnabled(false);
  // A change of pkbz alone leaves an agreement in state "02", so there is nothing to verify and
  // the check button stays off. With the input panel locked as well, one dialog run saves once.
  btnCheck->SetEnabled(rtl::JsonMemberText(agreement_, "sfxyztDm") != "02");
  pnlInput->SetEnabled(false);
}

// Gets an agreement number from the service, builds the full record and saves it. agreement_ is
// assigned at the very end, so a failure leaves the dialog as it was, and another attempt requests
// a new number and id.
bool TFrmNewSfxy::AddAgreement(const nlohmann::json& entry, std::string& error) {
  auto service = common::GetISfxyServiceIntf();
  auto company = common::GetIKjywrInfo();
  const std::string djxh = company->GetDjxh();
  std::string sfxyh;
  if (!service->synProduceSfxy(djxh, rtl::JsonMemberText(entry, "skssswjgDm"), sfxyh, nullptr, 0)) {
    error = "三方协议号生成失败，失败原因：" + service->GetErrorMsg();
    return false;
  }
  // A call that reports success but returns no number is still a failure; the same holds for the
  // id returned by the save below.
  if (sfxyh.empty()) {
    error = "三方协议号生成失败，失败原因：三方协议号返回为空。";
    return false;
  }
  std::string uuid;
  common::GetIBaseFuncs()->NewUniqueId(uuid);
  nlohmann::json agreement = entry;
  agreement["sfxydjuuid"] = uuid;
  agreement["djxh"] = djxh;
  agreement["sfxyh"] = sfxyh;
  agreement["sfxyyztgRq"] = "";
  // The starting state "01" is not yet verified; btnCheckClick turns it into "02".
  agreement["sfxyztDm"] = "01";
  agreement["sfxyyzxx"] = "";
  agreement["lrrDm"] = areaCode_ == kFixedEntryArea ? kFixedEntryOperator : company->GetKjywrbm();
  agreement["xgrDm"] = GetSfxyXgrDm("");
  agreement["nsrsbh"] = company->GetKjywrbm();
  std::string savedUuid;
  if (!service->synSaveSfxyxx(djxh, agreement, savedUuid, nullptr, 0)) {
    error = "协议保存失败，失败原因：" + service->GetErrorMsg();
    return false;
  }
  if (savedUuid.empty()) {
    error = "协议保存失败，失败原因：三方协议uuid返回为空。";
    return false;
  }
  // The id returned by the service replaces the locally made one, so later calls refer to the
  // stored record.
  agreement["sfxydjuuid"] = savedUuid;
  agreement_ = std::move(agreement);
  return true;
}

// Works on a copy: the dialog's agreement takes the new values only once the
// service accepted them.
bool TFrmNewSfxy::ChangeAgreement(const nlohmann::json& entry, std::string& error) {
  bool samePlace = true;
  for (const char* member : kComparedMembers) {
    // The comparison ignores case, so a code that differs just in upper or lower case is no
    // change.
    samePlace = samePlace && rtl::SameText(rtl::JsonMemberText(entry, member), rtl::JsonMemberText(agreement_, member));
  }
  // Compared as numbers, "03" and "3" are equal, and texts that are not numbers count as -1 on
  // both sides.
  const bool samePkbz =
      rtl::StrToIntDef(rtl::JsonMemberText(entry, "pkbz"), -1) == rtl::StrToIntDef(rtl::JsonMemberText(agreement_, "pkbz"), -1);
  if (samePlace && samePkbz) {
    error = "协议信息未修改，请核对后重新保存。";
    return false;
  }
  // Starting from the old agreement keeps the members the form does not edit, such as its id and
  // number.
  nlohmann::json changed = agreement_;
  // entry is const, and reading an absent member of a const json object is undefined, so each name
  // in kEntryMembers must be set by ReadEntry.
  for (const char* member : kEntryMembers) changed[member] = entry[member];
  // New account, bank, region or office data needs verifying again, while a change of pkbz alone
  // keeps the state.
  if (!samePlace) changed["sfxyztDm"] = "01";
  changed["xgrDm"] = GetSfxyXgrDm(rtl::JsonMemberText(agreement_, "xgrDm"));
  auto service = common::GetISfxyServiceIntf();
  std::string message;
  if (!service->synUpdateSfxyxx(common::GetIKjywrInfo()->GetDjxh(), changed, message, nullptr, 0)) {
    error = "协议修改失败，失败原因：" + service->GetErrorMsg();
    return false;
  }
  // A successful call is not enough: the service's message must also contain 修改成功, otherwise the
  // message is shown as the reason.
  if (message.find("修改成功") == std::string::npos) {
    error = "协议修改失败，失败原因：" + message;
    return false;
  }
  changed["sfxyyztgRq"] = "";
  agreement_ = std::move(changed);
  return true;
}

void TFrmNewSfxy::btnCheckClick(vcl::TObject*) {
  std::string error;
  int result = 0;
  {
    common::TWaitHint hint("正在验证");
    BusyDialog busy(*this, *btnCheck);
    result = VerifySfxy(agreement_, error, nullptr, 0);
  }
  // A failed verification leaves the state and the agreement's status as they are, and the button
  // is enabled again for another try.
  if (result != 0) {
    common::GetIUIService()->ShowWarning(error, 0);
    return;
  }
  state_ = SfxyDialogState::kVerified;
  agreement_["sfxyztDm"] = "02";
  agreement_["sfxyyztgRq"] = NowText();
  // In add mode the list already holds the agreement as btnSaveClick pushed it, so that last entry
  // is replaced by the verified one. In edit mode the list is left alone and the caller reads the
  // agreement instead.
  if (!editing_ && !list_.empty()) list_.back() = agreement_;
  common::GetIUIService()->ShowInfo("验证成功，协议已可以使用。", 0);
  SetModalResult(vcl::mrOk);
}

}  // namespace velquor
