/*
 * Chooses the proof page by settled precedence: captcha registration first, then the setting read
 * by IsKxyzEnabled, and the password page when neither is on. A failed service question ends the
 * choice before any page is shown.
 */
#include "ostrane/identity/auth_util.h"

#include "common/intf/kjywr_service_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/register_pages.h"
#include "ostrane/core/flow_view.h"
#include "ostrane/identity/company_login_end.h"
#include "common/stored_companies.h"

namespace ostrane {

bool TAuthUtil::ChoosePage(const std::string& djxh, const std::string& nsrsbh, IFlowContainerView& container) {
  auto service = GetIKjywrService();
  if (service->isCaptchaReg()) {
    bool hasPassword = false;
    std::string error;
    if (!service->sfczSbmm(djxh, nsrsbh, hasPassword, error)) {
      common::Warn("接口调用失败：" + error);
      return false;
    }
    // A company that has a password proves itself with it; one without goes to the captcha.
    container.ShowPage(hasPassword ? kCheckPwdPage : kCaptchaPage);
    return true;
  }
  // Reached only outside captcha registration, so with both modes on this question is not asked.
  if (common::GetISyspzxxIntf()->IsKxyzEnabled()) {
    rtl::ComPtr<host::IProgressView> progress;
    GetIUIService()->GetProgress(progress);
    bool realName = false;
    if (!service->isKXLogin(djxh, nsrsbh, realName, progress.Get())) {
      common::Warn(LastKjywrError());
      return false;
    }
    // A false realName is an answer, not a failure: it leads to the password page.
    container.ShowPage(realName ? kRealnameLoginPage : kCheckPwdPage);
    return true;
  }
  container.ShowPage(kCheckPwdPage);
  return true;
}

}  // namespace ostrane
