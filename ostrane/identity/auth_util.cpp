#include "ostrane/identity/auth_util.h"

#include "common/intf/kjywr_service_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "ostrane/bootstrap/message_boxes.h"
#include "ostrane/bootstrap/ostrane_accessors.h"
#include "ostrane/company/register_pages.h"
#include "ostrane/flow/flow_view.h"
#include "ostrane/identity/company_login_end.h"
#include "common/stored_companies.h"

namespace ostrane {

namespace {


}  // namespace

bool TAuthUtil::ChoosePage(const std::string& djxh, const std::string& nsrsbh, IFlowContainerView& container) {
  auto service = GetIKjywrService();
  if (service->isCaptchaReg()) {
    bool hasPassword = false;
    std::string error;
    if (!service->sfczSbmm(djxh, nsrsbh, hasPassword, error)) {
      Warn("接口调用失败：" + error);
      return false;
    }
    container.ShowPage(hasPassword ? kCheckPwdPage : kCaptchaPage);
    return true;
  }
  if (common::GetISyspzxxIntf()->IsKxyzEnabled()) {
    rtl::ComPtr<host::IProgressView> progress;
    GetIUIService()->GetProgress(progress);
    bool realName = false;
    if (!service->isKXLogin(djxh, nsrsbh, realName, progress.Get())) {
      Warn(LastKjywrError());
      return false;
    }
    container.ShowPage(realName ? kRealnameLoginPage : kCheckPwdPage);
    return true;
  }
  container.ShowPage(kCheckPwdPage);
  return true;
}

}  // namespace ostrane
