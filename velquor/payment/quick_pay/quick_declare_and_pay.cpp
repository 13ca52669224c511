// The home page's entry to quick declare-and-pay: area 4403 only, items of the company's own tax office.

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "velquor/payment/kjsbjf_dialog.h"
#include "velquor/payment/quick_pay/quick_pay_items.h"
#include "velquor/core/shared_dialogs.h"

namespace velquor {

void LoadThisMonthItems(rtl::ComPtr<host::IRcsbMxItems>& items) {
  const std::string month = rtl::FormatDateTime("yyyy-mm", rtl::Now());
  common::GetIHdsbMgr()->LoadUndeclaredItems(items, "", "", month, "01", "", "", "", "");
}

void ShowQuickDeclareAndPay() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  if (area != "4403") return;
  rtl::ComPtr<host::IRcsbMxItems> items;
  LoadThisMonthItems(items);
  if (items == nullptr) return;
  const std::string office = common::GetIKjywrInfo()->GetZgswjg();
  for (int32_t i = items->GetCount() - 1; i >= 0; --i) {
    std::string swjgDm;
    items->GetItem(i)->GetSwjgDm(swjgDm);
    if (!rtl::SameText(swjgDm, office)) items->Delete(i);
  }
  if (items->GetCount() == 0) return;
  auto* dialog = vcl::Create<TFrmKjsbjf>(nullptr);
  dialog->SetItems(items);
  dialog->ShowModal();
  dialog->Free();
}

namespace {
// The home page opens it when it has loaded through the kit, filed when the plug-in loads.
[[maybe_unused]] const bool quickDeclareAndPayFiled = (Dialogs().quickDeclareAndPay = ShowQuickDeclareAndPay, true);
}  // namespace

}  // namespace velquor
