// What happens to freshly issued vouchers in TFrmJkfsXz: paid online from the preview where the area
// pays vouchers online, else printed (preview or PDF, the PDF then opened).

#include "common/service_accessors.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/multi_dzsphm_dialog.h"
#include "velquor/payment/online_voucher_pay.h"
#include "velquor/widgets/shell_open.h"
#include "win/path.h"

namespace velquor {

void TFrmJkfsXz::HandOutVouchers(const nlohmann::json& vouchers, const std::string& fileName) {
  if (onlineVoucherPay_) {
    SharedFlagScope printing("yhdjkpzdy");
    PayVouchersOnline(vouchers);
    return;
  }
  std::string err;
  if (!PrintVouchers(vouchers, fileName, err)) {
    common::GetIUIService()->ShowWarning(err, 0);
    return;
  }
  if (fileName.empty() || !win::FileExists(fileName) || zynjMode_) return;
  ShowPdfReaderHint();
  OpenWrittenFile(fileName);
}

void TFrmJkfsXz::PayVouchersOnline(const nlohmann::json& vouchers) {
  const VoucherPrinter print = [this](const nlohmann::json& some, const std::string& file, std::string& err) {
    return PrintVouchers(some, file, err);
  };
  if (vouchers.size() > 1) {
    ShowMultiDzsphm(vouchers, print);
    return;
  }
  common::GetIUIService()->ShowInfo("缴费凭证开具成功，请在接下来打印的凭证预览界面上点击“缴费”按钮", 0);
  std::string err;
  bool recorded = false;
  if (!PayVoucherFromPreview(vouchers[0], print, err, recorded)) common::GetIUIService()->ShowWarning(err, 0);
}

}  // namespace velquor
