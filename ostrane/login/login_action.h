#pragma once
// TLoginAction: whether the operator must log in at start-up and, if so, the login container.

#include "ostrane/core/startup_actions.h"

namespace ostrane {

class TLoginAction : public ILoginAction {
public:
  // True without a dialog when the regional "login_type" is "0" (empty counts as "0") and the operator's
  // password is not enabled; otherwise the login container's result.
  bool Execute() override;
};


}  // namespace ostrane
