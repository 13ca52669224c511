/*
 * Decides from the regional login type and the operator's settings whether the login dialog must
 * run.
 */
#include "ostrane/login/login_action.h"

#include "ostrane/core/differ_accessor.h"
#include "ostrane/core/flow_view.h"
#include "ostrane/login/login_dialog.h"
#include "ostrane/core/ostrane_accessors.h"

namespace ostrane {

bool TLoginAction::Execute() {
  std::string loginType = RegionalOption(kLoginTypeKey);
  if (loginType.empty()) loginType = "0";
  // Type "1" or "2" opens the dialog even when the password is not enabled.
  if (loginType == "0" && !GetICzyService()->IsLoginPwdEnabled()) return true;
  std::string params;
  GetIBaseFuncs()->SetParamValue(params, kLoginTypeKey, loginType);
  return TfrmLogin::Execute(params);
}

}  // namespace ostrane
