// The deposit-account view's delete flow and the checks it hands the edit dialog: one account per number,
// one preferred payment account, and every report read back from the authority.

#include "common/common_utils.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/payment/deposit_account/deposit_account_dialogs.h"
#include "velquor/payment/deposit_account/deposit_account_fields.h"
#include "velquor/payment/deposit_account/deposit_account_view.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// Milliseconds waited before each read-back, so the query does not follow the report at once.
constexpr uint32_t kReadBackDelayMs = 500;
constexpr char kProcessingHint[] = "正在处理";
constexpr char kProgressCaption[] = "进度";
constexpr char kAskDemote[] = "已存在有效的首选缴费账户，不可重复添加，是否确定将该存款账户作为首选缴费账户？";
constexpr char kDemoteFailed[] = "已存在的首选缴费账户修改失败，失败原因【";
constexpr char kGoToHall[] = "请稍后重新刷新账户信息或前往税务大厅修改";

bool SameNumber(const nlohmann::json& a, const nlohmann::json& b) {
  return rtl::SameText(rtl::JsonMemberText(a, "yhzh"), rtl::JsonMemberText(b, "yhzh"));
}

// The changed account as the authority should now hold it.
bool HoldsChange(const nlohmann::json& element, const nlohmann::json& account) {
  // A yxqz of "9999-12-31" passes and "2024-06-30" does not, so an entry whose yxqz starts
  // otherwise is not taken for the changed account even if its other fields match.
  return SameNumber(element, account) && rtl::StartsText("9999", rtl::JsonMemberText(element, "yxqz")) &&
         SameEditableFields(element, account, true);
}

}  // namespace

// Takes the account by value because zxrq is written into it and the read-back replaces accounts_.
// True means the report was accepted, even when the account still turns up afterwards; a cancelled
// dialog, a refused report or an exception before that gives false.
bool TfrmDwckzhgl::deleteData(nlohmann::json account) {
  common::LogEnter("TfrmDwckzhgl.deleteData");
  bool result = false;
  try {
    std::optional<rtl::TDateTime> cancelled;
    if (ShowCancelDwckzh(cancelled)) {
      ShownProgress progress(kProcessingHint, 100, kProgressCaption);
      account["zxrq"] = cancelled ? rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", *cancelled) : "";
      common::LogInfo("账户信息：" + AccountLogText(account));
      std::string error;
      if (!ReportDepositAccount(Routines(false), account, nullptr, nullptr, nullptr, 2, progress.Get(), error)) {
        progress.Close();
        common::GetIUIService()->ShowWarning(error, 0);
      } else {
        // Here 0 is the good outcome: the number is gone. A -1 brings no message at this point,
        // and ShowData then draws the list that getData emptied.
        const int found = FindSavedAccount(account, kAddedOrDeleted);
        if (found == 0) common::Inform("删除成功。");
        if (found == 1) {
          common::Inform("存款账户删除失败，失败原因【删除账户状态不明】，请稍后重新刷新账户信息或前往税务大厅删除；");
        }
        ShowData();
        result = true;
      }
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.deleteData]") + e.what());
  }
  common::LogLeave("TfrmDwckzhgl.deleteData");
  return result;
}

// Queries the accounts anew and returns 1 when the mode's condition holds, 0 when it does not and
// -1 when the query failed. A 1 is success after an addition, a change or a demotion, but after a
// deletion it means the account still exists. accounts_ is replaced on the way, so references into
// it do not survive the call.
int TfrmDwckzhgl::FindSavedAccount(const nlohmann::json& account, LookupMode mode) {
  common::TCommonUtils::Delay(kReadBackDelayMs);
  if (!getData()) return -1;
  common::LogInfo("chg:" + AccountLogText(account));
  for (const auto& element : accounts_) {
    if (mode == kChanged) {
      common::LogInfo("res:" + AccountLogText(element));
      if (HoldsChange(element, account)) return 1;
    } else if (SameNumber(element, account)) {
      if (mode == kAddedOrDeleted) return 1;
      // For a demotion the first entry with the number decides: reported "N" and answered "N"
      // gives 1, a remaining "Y" gives 0.
      return rtl::JsonMemberText(element, "sxjfzhbz") == rtl::JsonMemberText(account, "sxjfzhbz") ? 1 : 0;
    }
  }
  return 0;
}

int TfrmDwckzhgl::AfterSaveCheck(const nlohmann::json& account, bool isNew) {
  return FindSavedAccount(account, isNew ? kAddedOrDeleted : kChanged);
}

bool TfrmDwckzhgl::BeforeSaveCheck(const nlohmann::json& account, std::string& reason) {
  bool result = false;
  try {
    const std::string uuid = rtl::JsonMemberText(account, "ckzhuuid");
    const bool wantsPreferred = rtl::JsonMemberText(account, "sxjfzhbz") == "Y";
    nlohmann::json preferred;
    bool duplicate = false;
    for (const auto& element : accounts_) {
      // The account being changed is left out, else it would count as its own duplicate.
      if (rtl::JsonMemberText(element, "ckzhuuid") == uuid) continue;
      if (wantsPreferred && rtl::JsonMemberText(element, "sxjfzhbz") == "Y") preferred = element;
      if (SameNumber(element, account)) duplicate = true;
    }
    // Settled before the question about the preferred account, so no other account is demoted for
    // a save that is refused anyway.
    if (duplicate) {
      reason = "该存款账户账号已登记，无需重复登记。";
      return false;
    }
    if (preferred.is_null()) return result = true;
    if (!common::GetIUIService()->AskYesNo(kAskDemote, 0)) {
      // The user declined, so the save stops with an empty reason instead of a failure text.
      reason.clear();
      return false;
    }
    result = DemotePreferred(preferred, reason);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.BeforeSaveCheck]") + e.what());
  }
  return result;
}

bool TfrmDwckzhgl::DemotePreferred(nlohmann::json preferred, std::string& reason) {
  ShownProgress progress(kProcessingHint, 100, kProgressCaption);
  preferred["sxjfzhbz"] = "N";
  preferred["bgrq"] = rtl::FormatDateTime("yyyy-mm-dd", rtl::Now());
  common::LogInfo("账户信息：" + AccountLogText(preferred));
  std::string error;
  if (!ReportDepositAccount(Routines(false), preferred, nullptr, nullptr, nullptr, 1, progress.Get(), error)) {
    reason = std::string(kDemoteFailed) + error + "】，" + kGoToHall;
    return false;
  }
  switch (FindSavedAccount(preferred, kDemoted)) {
    case 1:
      return true;
    case 0:
      reason = std::string(kDemoteFailed) + "修改账户状态不明】，" + kGoToHall;
      return false;
    // The query failed; getData has already shown or logged why, so no reason is added.
    default:
      reason.clear();
      return false;
  }
}

}  // namespace velquor
