// "更新" of the unit-registration view: one typed unit number fetched first where the system asks for it,
// then the three refresh steps, the home page told, and the list queried again in any case.
#include "common/glqr_items.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "host/company_service_intf.h"
#include "vcl/kernel/application.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/core/home_page_notice.h"
#include "velquor/query/company_choices.h"
#include "velquor/query/dwcbxx/dwcbxx_view.h"

namespace velquor {

namespace {

constexpr char kTimeoutCode[] = "10042";

}  // namespace

// False when the update stops here: the dialog cancelled, or the fetch failed (its message shown).
bool TfrmDwcbxxcx::FetchTypedUnit() {
  if (SystemValue("ENABLE_CBDJSSHQ", "") != "Y") return true;
  std::string unit;
  if (!InputUnitNumber(unit)) return false;
  if (unit.empty()) return true;
  rtl::ComPtr<common::IGlqrItems> list = rtl::MakeCom<common::TGlqrItems>();
  rtl::ComPtr<common::TGlqrItem> item = rtl::MakeCom<common::TGlqrItem>();
  item->SetDwsbbm(unit);
  list->Add(item.Get());
  int32_t count = 0;
  bool ok = false;
  {
    common::TWaitHint hint("正在处理，请稍候");
    ok = common::GetIKjywrService()->synSzCbdjyTsjfsshqBatch("1", list.Get(), count, nullptr);
  }
  if (ok) return true;
  rtl::ComPtr<common::IErrorInfo> error;
  common::GetIKjywrService()->GetErrorInfo(error);
  common::GetIUIService()->ShowInfo(error != nullptr ? error->GetMessage() : std::string(), 0);
  return false;
}

bool TfrmDwcbxxcx::Refresh(std::string& error) {
  common::TWaitHint hint("参保登记信息更新中");
  auto company = common::GetICompanyService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  bool ok = company->SyncDwdjxx(true, "", "", "", "");
  if (!ok) {
    error = CompanyErrorText();
  } else {
    ok = company->SyncDwcbxx(djxh, error, "", "", "", "");
    if (ok && IsYes(DifferValue("support_xj_V1.0.012"))) {
      ok = company->SyncDwcbxxXj(djxh, "", "", "", "", "");
      if (!ok) error = CompanyErrorText();
    }
  }
  vcl::Application->ProcessMessages();
  return ok;
}

void TfrmDwcbxxcx::btnUpdateClick(vcl::TObject*) {
  if (!FetchTypedUnit()) return;
  std::string error;
  const bool ok = Refresh(error);
  if (SystemValue("ENABLE_QUERY_DWXZ", "") == "Y") PostHomePageRecompute();
  auto ui = common::GetIUIService();
  if (ok) {
    PostHomePageRecompute();
    btnResetClick(nullptr);
    LoadUnitNumbers();
    ui->ShowInfo("单位参保信息更新成功。", 0);
  } else if (error.find(kTimeoutCode) != std::string::npos) {
    ui->ShowWarning(error, 0);
  } else {
    ui->ShowInfo("单位参保信息更新失败，失败原因：" + error, 0);
  }
  Query();
}

}  // namespace velquor
