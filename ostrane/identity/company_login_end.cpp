/*
 * Reads the company from the flow's data object and, after a proven login, writes the outcome back
 * into it. EndCompanyLogin ties the steps together: only a failed store stops it, while a failed
 * refresh is shown and passed over. It finishes the flow itself or leaves the move to the
 * confirmation page to the caller, who learns which from the result.
 */
#include "ostrane/identity/company_login_end.h"

#include "common/intf/kjywr_service_intf.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/add_company_helper.h"
#include "ostrane/core/flow_view.h"
#include "common/stored_companies.h"
#include "rtl/strings.h"

namespace ostrane {

namespace {

constexpr char kGlqrSection[] = "glqr";

void RefreshCompanyData(const TIdentityParams& params) {
  std::string error;
  bool refreshed = false;
  {
    common::TWaitHint hint("单位信息更新中");
    refreshed = GetIKjywrService()->syncCompanyInfo(params.djxh, params.nsrsbh, error);
  }
  if (!refreshed) common::Inform("参保关联登记信息查询失败：" + error);
}

bool InAreaWithoutConfirmation() {
  std::string area;
  GetIPlatformManager()->GetAreaCode(area);
  return rtl::SameText(area, "4403");
}

}  // namespace

TIdentityParams TIdentityParams::Read(IFlowContainerView& container) {
  auto data = container.GetDataVO();
  TIdentityParams params{data->GetString("djxh", ""), data->GetString("nsrsbh", ""), data->GetString("item", ""),
                         data->GetString(kFlowTypeKey, "")};
  // An empty type counts as a registration, so the company will be stored.
  if (params.flowType.empty()) params.flowType = "register";
  return params;
}

bool TIdentityParams::IsRegister() const { return rtl::SameText(flowType, "register"); }

// The result tells whether the question was answered, confirmed what the answer was; confirmed
// means nothing after false.
bool AskAssociationConfirmed(const TIdentityParams& params, bool& confirmed) {
  std::string error;
  confirmed = false;
  if (GetIKjywrService()->IsConfirmGlgx(params.djxh, params.nsrsbh, kGlqrSection, confirmed, error)) return true;
  common::Inform(error);
  return false;
}

bool StoreRegisteredCompany(const TIdentityParams& params) {
  if (!params.IsRegister() || TAddCompanyHelper::SaveCompany(params.item)) return true;
  common::Inform("添加企业失败");
  return false;
}

TLoginEnd EndCompanyLogin(IFlowContainerView& container, const TIdentityParams& params, bool confirmed) {
  // Comes first, so a company that cannot be stored leaves nothing refreshed or written to the
  // flow.
  if (!StoreRegisteredCompany(params)) return TLoginEnd::Stopped;
  RefreshCompanyData(params);
  auto data = container.GetDataVO();
  data->SetString(kGlqrSection, confirmed ? "1" : "0");
  // In area 4403 the flow finishes even unconfirmed, with "0" left under "glqr".
  if (!confirmed && !InAreaWithoutConfirmation()) return TLoginEnd::ShowConfirmation;
  data->SetString(kModalResultKey, "1");
  container.Finish();
  return TLoginEnd::Finished;
}

std::string LastKjywrError() {
  rtl::ComPtr<common::IErrorInfo> error;
  GetIKjywrService()->GetErrorInfo(error);
  return error ? error->GetMessage() : std::string();
}

}  // namespace ostrane
