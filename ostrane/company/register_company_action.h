#pragma once
// TRegisterCompanyAction: the registration flow of a new company.

#include "ostrane/core/startup_actions.h"

namespace ostrane {

class TRegisterCompanyAction : public IRegisterCompanyAction {
public:
  // "flow_type=register", then ";" and the caller's parameters when there are any.
  bool Execute(const std::string& params) override;
};


}  // namespace ostrane
