#include "velquor/payment/online_voucher_pay.h"

#include "common/service_accessors.h"
#include "host/sys_param_intf.h"
#include "velquor/payment/frm_yljkcgqr.h"
#include "velquor/payment/payment_json.h"

namespace velquor {

namespace {

constexpr char kPreviewPaid[] = "prewviewclickedyljk";
constexpr int32_t kPaidOnline = 3;

rtl::ComPtr<host::ISharedValues> SharedValues() {
  rtl::ComPtr<host::ISharedValues> values;
  common::GetISysParamIntf()->GetSharedValues(values);
  return values;
}

// The pay button's flag is false before the preview and after it, whatever happens in between.
struct PreviewPaidReset {
  PreviewPaidReset() { SharedValues()->SetBool(kPreviewPaid, false); }
  ~PreviewPaidReset() {
    try {
      SharedValues()->SetBool(kPreviewPaid, false);
    } catch (...) {
    }
  }
};

}  // namespace

SharedFlagScope::SharedFlagScope(std::string name) : name_(std::move(name)) { SharedValues()->SetBool(name_, true); }

SharedFlagScope::~SharedFlagScope() {
  try {
    SharedValues()->SetBool(name_, false);
  } catch (...) {
  }
}

bool PayVoucherFromPreview(const nlohmann::json& voucher, const VoucherPrinter& print, std::string& err,
                           bool& recorded) {
  recorded = false;
  const nlohmann::json& first = voucher.at(0);
  const std::string yzpzxh = MemberText(first, "yzpzxh");
  const std::string dzsphm = MemberText(first, "dzsphm");
  auto values = SharedValues();
  values->SetString("dzsphm", dzsphm);
  values->SetString("zsjgdm", MemberText(first, "zsjgDm"));
  PreviewPaidReset reset;
  if (!print(nlohmann::json::array({voucher}), "", err)) return false;
  if (values->GetBool(kPreviewPaid, false) && ShowYljkcgqr(kConfirmOnlinePayment)) {
    common::GetIPaymentMgr()->SaveYlzfResult(yzpzxh, kPaidOnline, dzsphm);
    recorded = true;
  }
  return true;
}

}  // namespace velquor
