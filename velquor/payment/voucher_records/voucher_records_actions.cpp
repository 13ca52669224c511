// The row operations of TFrmBankPayment: the voucher's lines, online payment or a new print, the PDF
// download and voiding line by line.

#include <memory>
#include <set>
#include <utility>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "host/sys_param_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/progress_display.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/yhjkpz_mx_dialog.h"
#include "velquor/payment/yljkcgqr_dialog.h"
#include "velquor/payment/online_voucher_pay.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_manager_error.h"
#include "velquor/widgets/shell_open.h"
#include "velquor/payment/voucher_pay_state.h"
#include "velquor/payment/voucher_records/voucher_records_view.h"
#include "win/path.h"

namespace velquor {

// Shows the warning itself, so callers simply stop on false. An answer that is not an array counts
// as a failure, which lets them loop over the lines unchecked.
bool TFrmBankPayment::VoucherLines(const nlohmann::json& voucher, nlohmann::json& lines,
                                   const std::string& failurePrefix) {
  lines = nlohmann::json::array();
  if (common::GetIPaymentMgr()->GetYhdjkpzMx(rtl::JsonMemberText(voucher, "dzsphm"), lines) && lines.is_array()) return true;
  common::Warn(failurePrefix + PaymentMgrLastError());
  return false;
}

void TFrmBankPayment::ShowLines(const nlohmann::json& voucher) {
  nlohmann::json lines;
  if (VoucherLines(voucher, lines, "")) ShowYhjkpzMx(lines);
}

// Serves both the pay and the print operation. Online, the same print run opens the preview, and
// what the user did there is read back from a shared value afterwards.
void TFrmBankPayment::PayOrPrint(const nlohmann::json& voucher) {
  nlohmann::json lines;
  if (!VoucherLines(voucher, lines, onlineVoucher_ ? "缴费失败：" : "打印失败：")) return;
  std::string yzpzxh;
  std::string zsjgDm;
  auto values = HostSharedValues();
  if (onlineVoucher_) {
    // A paid voucher ends here without a message, as does one without a readable state, which
    // VoucherUnpaidOrFailed reads as -1.
    if (!VoucherUnpaidOrFailed(voucher)) return;
    if (!lines.empty()) {
      yzpzxh = rtl::JsonMemberText(lines[0], "yzpzxh");
      zsjgDm = rtl::JsonMemberText(lines[0], "zsjgDm");
    }
    // Cleared before the preview opens; a value left from an earlier voucher would otherwise count
    // as a payment of this one.
    values->SetBool(kPreviewPaidKey, false);
  }
  const std::string dzsphm = rtl::JsonMemberText(voucher, "dzsphm");
  {
    // The scope ends the printing flag on the early returns too, and before the confirmation
    // dialog below opens.
    SharedFlagScope printing("yhdjkpzdy");
    values->SetString("dzsphm", dzsphm);
    // Empty outside online payment, which also overwrites the office of an earlier voucher.
    values->SetString("zsjgdm", zsjgDm);
    std::string fileName;
    if (!TFrmJkfsXz::SelectPdfFile(fileName)) return;
    std::string error;
    // The lines are wrapped once more because printing expects a list of vouchers, here with one
    // entry.
    if (!PrintYhdjkpz(nlohmann::json::array({lines}), fileName, error)) return common::Warn(error);
    if (!fileName.empty() && win::FileExists(fileName)) {
      ShowPdfReaderHint();
      OpenWrittenFile(fileName);
    }
  }
  // Only a payment started from the preview can have changed the page.
  if (!onlineVoucher_ || !values->GetBool(kPreviewPaidKey, false)) return;
  // Only a confirmed payment is saved, but the page is reloaded either way.
  if (ShowYljkcgqr(kConfirmOnlinePayment)) common::GetIPaymentMgr()->SaveYlzfResult(yzpzxh, kPaidOnlineState, dzsphm);
  GotoPage(FCurPage);
}

void TFrmBankPayment::Download(const nlohmann::json& voucher) {
  nlohmann::json lines;
  if (!VoucherLines(voucher, lines, "导出失败：")) return;
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.pdf|*.pdf");
  dialog->SetFileName("银行端查询缴税凭证" + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + ".pdf");
  if (!dialog->Execute()) return;
  std::string fileName = dialog->FileName();
  // The extension is settled first so that the search for a free name tests the name really
  // written: with "a.pdf" present, "a.PDF" must not slip past.
  if (win::ExtractFileExt(fileName) != ".pdf") fileName = win::ChangeFileExt(fileName, ".pdf");
  if (win::FileExists(fileName)) fileName = common::TCommonUtils::UniqueFileName(fileName);
  std::string error;
  if (PrintYhdjkpz(nlohmann::json::array({lines}), fileName, error)) {
    common::GetIUIService()->ShowInfo("导出成功：" + fileName, 0);
  } else {
    common::Warn(error);
  }
}

// Works line by line, so a voucher can end up partly voided; the count of voided lines decides
// whether the page is reloaded.
void TFrmBankPayment::Void(const nlohmann::json& voucher) {
  if (!common::GetIUIService()->AskYesNo("是否要作废本条记录？", 0)) return;
  nlohmann::json lines = nlohmann::json::array();
  bool found = false;
  {
    ProgressDisplay progress("应征凭证序号查询中", 100);
    found = common::GetIPaymentMgr()->GetYhdjkpzMx(rtl::JsonMemberText(voucher, "dzsphm"), lines) && lines.is_array();
  }
  if (!found) return common::Warn("查询应征凭证序号失败：" + PaymentMgrLastError());
  std::string error;
  int voided = 0;
  {
    // Each line is worth 100 steps, the share handed to its void call.
    ProgressDisplay progress("凭证作废中", 100 * static_cast<int>(lines.size()));
    // Lines sharing number and office are voided by one call: Y1, Y1, Y2 at one office make two
    // calls.
    std::set<std::pair<std::string, std::string>> seen;
    const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
    for (const auto& line : lines) {
      if (!seen.insert({rtl::JsonMemberText(line, "yzpzxh"), rtl::JsonMemberText(line, "zsjgDm")}).second) {
        progress.Advance();
        continue;
      }
      if (!common::GetIPaymentMgr()->VoidYhdjkpz(djxh, line, progress.View(), 100)) {
        error = PaymentMgrLastError();
        // Stops at the first failure; lines voided before it stay voided.
        break;
      }
      ++voided;
    }
  }
  if (error.empty())
    common::GetIUIService()->ShowInfo("作废成功。", 0);
  else
    common::Warn("作废失败：" + error);
  // Also after a failure, since the earlier lines have already changed what the page shows.
  if (voided > 0) GotoPage(FCurPage);
}

}  // namespace velquor
