/*
 * Decides whether the operator login has to be shown and, if so, runs it with the login type as a
 * parameter.
 */
#include "ostrane/startup/login_action.h"

#include "ostrane/startup/differ_accessor.h"
#include "ostrane/startup/flow_view.h"
#include "ostrane/startup/frm_login.h"
#include "ostrane/startup/ostrane_accessors.h"

namespace ostrane {

bool TLoginAction::Execute() {
  std::string loginType = RegionalOption(kLoginTypeKey);
  // A region without the option counts as type "0", which needs no login form while password login
  // is switched off.
  if (loginType.empty()) loginType = "0";
  if (loginType == "0" && !GetICzyService()->IsLoginPwdEnabled()) return true;
  std::string params;
  GetIBaseFuncs()->SetParamValue(params, kLoginTypeKey, loginType);
  return TfrmLogin::Execute(params);
}

}  // namespace ostrane
