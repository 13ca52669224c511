/*
 * Shows one voucher in the print preview and records an online payment when the preview's pay
 * button was used and the user confirms. The voucher's details go into the host's shared values
 * before printing, and the button's flag comes back the same way. Scope objects clear the flags,
 * so an early return or an exception leaves none set.
 */
#include "velquor/payment/online_voucher_pay.h"

#include "common/service_accessors.h"
#include "host/sys_param_intf.h"
#include "rtl/json_member_text.h"
#include "velquor/payment/yljkcgqr_dialog.h"
#include "velquor/core/payment_json.h"

namespace velquor {

rtl::ComPtr<host::ISharedValues> HostSharedValues() {
  rtl::ComPtr<host::ISharedValues> values;
  common::GetISysParamIntf()->GetSharedValues(values);
  return values;
}

namespace {

// The pay button's flag is false before the preview and after it, whatever happens in between.
struct PreviewPaidReset {
  PreviewPaidReset() { HostSharedValues()->SetBool(kPreviewPaidKey, false); }
  ~PreviewPaidReset() {
    // Destructors are noexcept by default, so an exception leaving this one would end the process.
    try {
      HostSharedValues()->SetBool(kPreviewPaidKey, false);
    } catch (...) {
    }
  }
};

}  // namespace

SharedFlagScope::SharedFlagScope(std::string name) : name_(std::move(name)) { HostSharedValues()->SetBool(name_, true); }

SharedFlagScope::~SharedFlagScope() {
  try {
    HostSharedValues()->SetBool(name_, false);
  } catch (...) {
  }
}

bool PayVoucherFromPreview(const nlohmann::json& voucher, const VoucherPrinter& print, std::string& err,
                           bool& recorded) {
  recorded = false;
  // An empty voucher throws here, before any shared value is changed.
  const nlohmann::json& first = voucher.at(0);
  const std::string yzpzxh = rtl::JsonMemberText(first, "yzpzxh");
  const std::string dzsphm = rtl::JsonMemberText(first, "dzsphm");
  auto values = HostSharedValues();
  // Both values must be set before print runs, because the preview's button reads them.
  values->SetString("dzsphm", dzsphm);
  values->SetString("zsjgdm", rtl::JsonMemberText(first, "zsjgDm"));
  PreviewPaidReset reset;
  if (!print(nlohmann::json::array({voucher}), "", err)) return false;
  // The flag is read while reset is still alive, since its destructor clears it. Without a click
  // the user is not asked, and the function still returns true with recorded false.
  if (values->GetBool(kPreviewPaidKey, false) && ShowYljkcgqr(kConfirmOnlinePayment)) {
    common::GetIPaymentMgr()->SaveYlzfResult(yzpzxh, kPaidOnlineState, dzsphm);
    recorded = true;
  }
  return true;
}

}  // namespace velquor
