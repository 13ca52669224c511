#pragma once
// What the real-name and QR-code pages share: the company in hand read from the flow, the question whether
// its insurance registrations are confirmed, and the end of a proven login (the company stored in a
// registration flow, its data refreshed, "glqr" written, then the confirmation page or the flow's end).

#include <string>

#include "ostrane/core/register_pages.h"

namespace ostrane {

class IFlowContainerView;

struct TIdentityParams {
  std::string djxh;
  std::string nsrsbh;
  std::string item;      // the company record, Base64 of its JSON
  std::string flowType;  // "register" when the flow gave none

  static TIdentityParams Read(IFlowContainerView& container);
  bool IsRegister() const;
};

// IsConfirmGlgx under the section "glqr"; its error text shown on failure.
bool AskAssociationConfirmed(const TIdentityParams& params, bool& confirmed);

enum class TLoginEnd { Stopped, ShowConfirmation, Finished };

// The steps after the proven login. Stopped when the company could not be stored ("添加企业失败" shown);
// ShowConfirmation when the page is to move on to "ostrane_glqr"; Finished when the flow ended with OK.
// A registration's company stored; false after "添加企业失败" was shown. True for a login.
bool StoreRegisteredCompany(const TIdentityParams& params);
TLoginEnd EndCompanyLogin(IFlowContainerView& container, const TIdentityParams& params, bool confirmed);

// The company service's last error text.
std::string LastKjywrError();

}  // namespace ostrane
