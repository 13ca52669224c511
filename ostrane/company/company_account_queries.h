#pragma once
// What start-up asks of the company-account service, through the service itself.

#include "ostrane/core/startup_actions.h"

namespace ostrane {

class TCompanyAccountQueries : public ICompanyAccountQueries {
public:
  int CountPendingAssociations() override;
  bool IsCaptchaReg() override;
};

}  // namespace ostrane
