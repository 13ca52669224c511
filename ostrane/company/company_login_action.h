#pragma once
// TCompanyLoginAction: which stored company start-up makes current (the one named by the start parameter,
// the first stored one, or one picked in the company manager) and its login flow.

#include "common/intf/kjywr_intf.h"
#include "ostrane/core/startup_actions.h"

namespace ostrane {

class TCompanyLoginAction : public ICompanyLoginAction {
public:
  // Stored companies; 0 when the list cannot be read.
  int CompanyCount() override;
  // The login of the company whose taxpayer id (ASCII case ignored) the start parameter names, else the
  // company manager.
  bool LoginByStartParam() override;
  // The first stored company made current without a login flow; false when none is stored.
  bool LoginFirstCompany() override;
  // Opens the manager on the association list, or switches an open one there (false).
  bool ShowAssociationManager() override;
  // Opens the company manager in start-up mode.
  bool ShowCompanyManager();
  // The login flow of the registration container for the company; made current when it ends with OK.
  bool LoginCompany(const common::TKjywrEntity& company);
};


}  // namespace ostrane
