// What a click on a payment record does (the failure reason, unlocking, the declaration behind it) and
// the export of the whole result. The form is disabled while a cell's action runs.

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "host/cjdw_sbf_sb_intf.h"
#include "host/hdsb_mgr_intf.h"
#include "host/payment_mgr_intf.h"
#include "host/ptqy_intf.h"
#include "host/rcsb_mx_intf.h"
#include "rtl/json_member_text.h"
#include "velquor/core/debit_state.h"
#include "velquor/core/export_target.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_manager_error.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/shared_dialogs.h"
#include "velquor/query/jfjl/cjdw_sbf_sb_jl_mx_dialog.h"
#include "velquor/query/jfjl/jfjl_view.h"
#include "velquor/query/jfjl/zyshx_sb_jl_mx_dialog.h"
#include "velquor/widgets/disabled_while_running.h"
#include "win/path.h"

namespace velquor {

namespace {

// The sbms value for which ShowHdsbRecord looks at the items before opening the dialog.
constexpr int32_t kBatchedDeclarationSbms = 3;
constexpr char kNoLocalRecord[] = "本地不存在对应的申报记录，请前往【申报记录】中同步记录";

// The first record of a non-empty array, or null.
const nlohmann::json* FirstOf(const nlohmann::json& list) {
  // The pointer leads into the list itself and holds only while the list lives unchanged.
  return list.is_array() && !list.empty() ? &list[0] : nullptr;
}

}  // namespace

// Column and state decide together: a click on the state of a payment that has not failed, or on
// the unlock column of one that is not locked, does nothing.
void TfrmJfjlcx::GridClickCell(int row, int col) {
  const nlohmann::json* found = RecordAt(row);
  if (found == nullptr) return;
  // Copied because the action may reload the page, as Unlock does through GotoPage, while the
  // record is still in use.
  const nlohmann::json record = *found;
  const int32_t state = MemberInt(record, "jkzt", -1);
  DisabledWhileRunning disabled(*this);
  if (col == kJfjlColState && state == kJfjlStateFailed)
    ShowFailure(record);
  else if (col == kJfjlColDetail && detailEnabled_)
    ShowDeclaration(record);
  else if (col == kJfjlColUnlock && state == kJfjlStateLocked)
    Unlock(record);
}

void TfrmJfjlcx::ShowFailure(const nlohmann::json& record) {
  const std::string reason = rtl::JsonMemberText(record, "sbyy");
  common::Warn(reason.empty() ? "缴费失败！" : reason);
}

// Asks the user, has the service release the debit, then brings the local payment record and the
// grid into line with the answer.
void TfrmJfjlcx::Unlock(const nlohmann::json& record) {
  const std::string question = "确定要解锁应征凭证序号【" + rtl::JsonMemberText(record, "yzpzxh") + "】，明细序号【" +
                               rtl::JsonMemberText(record, "yzpzmxxh") + "】的缴费记录吗？";
  if (!common::GetIUIService()->AskYesNo(question, 0)) return;
  auto service = common::GetISbfjnService();
  const std::string dzsphm = rtl::JsonMemberText(record, "dzsphm");
  const std::string zsjgDm = rtl::JsonMemberText(record, "zsjgDm");
  std::string reCode, reMsg, kkztDm;
  // The block closes the progress display before any warning appears.
  bool answered = false;
  {
    ProgressDisplay progress("解锁处理中", 100);
    answered = service->synSdqfxxJs(common::GetIKjywrInfo()->GetDjxh(), dzsphm, zsjgDm, reCode, reMsg, kkztDm,
                                    progress.View(), 100);
  }
  // Two kinds of failure are told apart: a call that got no answer shows the service's error,
  // while an answer other than "000" shows the message that came with it.
  if (!answered) return common::Warn(service->GetErrorMsg());
  if (reCode != "000") return common::Warn("解锁失败：" + reMsg);
  const int32_t state = PaymentStateOfDebitCode(kkztDm);
  // A debit code without a payment state, or one that still means locked, leaves the stored record
  // as it is.
  if (state < 0 || state == kJfjlStateLocked) return;
  common::GetIPaymentMgr()->UpdateJkzt(state, dzsphm, zsjgDm);
  // Reloads the current page after the update, so the grid shows the new state.
  GotoPage(FCurPage);
}

// Looks for the declaration by its yzpzxh in three places, the assessed, the construction-project
// and the platform records, and shows the first one found. If the first query itself fails, the
// other two are not asked.
void TfrmJfjlcx::ShowDeclaration(const nlohmann::json& record) {
  const nlohmann::json condition = {{"yzpzxh", rtl::JsonMemberText(record, "yzpzxh")}};
  nlohmann::json list = nlohmann::json::array();
  // The assessed declarations; the manager's QueryRecords is the views' QueryHdsbjl.
  if (!common::GetIHdsbMgr()->QueryRecords(condition, list, -1, -1)) return common::Inform(kNoLocalRecord);
  if (FirstOf(list) != nullptr) {
    ShowHdsbRecord(*FirstOf(list));
    return;
  }
  // The platform records are queried only when no construction record was shown.
  if (ShowCjdwRecord(condition) || ShowPtqyRecord(condition)) return;
  common::Inform(kNoLocalRecord);
}

void TfrmJfjlcx::ShowHdsbRecord(const nlohmann::json& declaration) {
  const int32_t sbms = MemberInt(declaration, "sbms", 0);
  const std::string id = rtl::JsonMemberText(declaration, "ID");
  if (sbms == kBatchedDeclarationSbms) {
    // The batched declaration's items; the manager's LoadRecordItems is the views' QueryFpsbMx.
    rtl::ComPtr<host::IRcsbMxItems> items;
    // Only a successful load without items ends here with the advice to synchronise; otherwise the
    // dialog opens.
    if (common::GetIHdsbMgr()->LoadRecordItems(id, items) && (items == nullptr || items->GetCount() == 0)) {
      return common::Inform("该条缴费记录无申报明细，可去“申报记录”菜单同步申报清单");
    }
  }
  Dialogs().assessedDeclarationDetails(MemberInt(declaration, "ID", 0), sbms, MemberInt(declaration, "sbzt", 0),
             rtl::JsonMemberText(declaration, "yzpzxh"));
}

// True means a dialog was shown and the search is over; a failed query and an empty result both
// give false, so the caller goes on.
bool TfrmJfjlcx::ShowCjdwRecord(const nlohmann::json& condition) {
  auto special = common::GetICjdwSbfSbIntf();
  nlohmann::json list = nlohmann::json::array();
  // The component's QueryRecords and GetRecordDetails are the views' QuerySbjl and QuerySbjlMx.
  if (!special->QueryRecords(condition, list) || FirstOf(list) == nullptr) return false;
  const nlohmann::json first = *FirstOf(list);
  // Starts as an empty array, which the dialog shows as a grid without detail rows.
  nlohmann::json detail = nlohmann::json::array();
  special->GetRecordDetails(MemberInt(first, "id", 0), detail);
  ShowCjdwSbfSbJlMx(detail, rtl::JsonMemberText(first, "zgswjgDm"));
  return true;
}

bool TfrmJfjlcx::ShowPtqyRecord(const nlohmann::json& condition) {
  auto platforms = common::GetIPtqyIntf();
  nlohmann::json list = nlohmann::json::array();
  if (!platforms->QuerySbjl(condition, -1, list, -1) || FirstOf(list) == nullptr) return false;
  const nlohmann::json first = *FirstOf(list);
  nlohmann::json detail = nlohmann::json::array();
  // These details are found by the record's yblsh, not by a numeric id as in ShowCjdwRecord.
  platforms->QuerySbjlMx(rtl::JsonMemberText(first, "yblsh"), detail);
  ShowZyshxSbJlMx(first, detail);
  return true;
}

void TfrmJfjlcx::btnExportClick(vcl::TObject*) {
  const std::string target = ChooseExportTarget("缴费记录.xls", ".xls");
  if (target.empty()) return;
  // Checked before the query, so a name already taken costs no work and the existing file is not
  // written to.
  if (win::FileExists(target)) return common::Warn("\"" + target + "\"已经存在。");
  // Only the button is disabled here, until the method returns by whichever path.
  DisabledWhileRunning exporting(*btnExport);
  auto manager = common::GetIPaymentMgr();
  nlohmann::json all = nlohmann::json::array();
  // Queries again with the view's condition instead of using the visible page, so the file holds
  // the whole result.
  if (!manager->QueryJfjl(condition_, all, -1, -1)) return common::Warn("导出失败：" + PaymentMgrLastError());
  bool written = false;
  {
    ProgressDisplay progress("导出", 100);
    written = manager->ExportJfjl(all, target, progress.View(), 100);
  }
  if (written)
    common::Inform("导出成功。");
  else
    common::Warn("导出失败：" + PaymentMgrLastError());
}

}  // namespace velquor
