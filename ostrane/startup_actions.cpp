/*
 * Hands out the four startup actions, each backed by a built-in implementation that an installed
 * object can override. The getters and setters share one slot per action, and the choice is made
 * at each Get call.
 */
#include "ostrane/core/startup_actions.h"

#include "ostrane/company/company_account_queries.h"
#include "ostrane/company/company_login_action.h"
#include "ostrane/company/register_company_action.h"
#include "ostrane/login/login_action.h"

namespace ostrane {

namespace {

// Built is held by value, so it needs a default constructor and exists as long as the slot.
template <class Interface, class Built>
struct Slot {
  Interface& Get() { return installed != nullptr ? *installed : built; }
  Interface* installed = nullptr;
  Built built;
};

// Namespace-scope objects: the built-in actions are constructed without any call from here.
Slot<ILoginAction, TLoginAction> loginAction;
Slot<ICompanyLoginAction, TCompanyLoginAction> companyLoginAction;
Slot<IRegisterCompanyAction, TRegisterCompanyAction> registerCompanyAction;
Slot<ICompanyAccountQueries, TCompanyAccountQueries> companyAccountQueries;

}  // namespace

ILoginAction& GetLoginAction() { return loginAction.Get(); }
ICompanyLoginAction& GetCompanyLoginAction() { return companyLoginAction.Get(); }
IRegisterCompanyAction& GetRegisterCompanyAction() { return registerCompanyAction.Get(); }
ICompanyAccountQueries& GetCompanyAccountQueries() { return companyAccountQueries.Get(); }

// Only the pointer is stored and nothing is deleted, so the object must outlive its installation.
// nullptr returns to the built-in action.
void SetLoginAction(ILoginAction* action) { loginAction.installed = action; }
void SetCompanyLoginAction(ICompanyLoginAction* action) { companyLoginAction.installed = action; }
void SetRegisterCompanyAction(IRegisterCompanyAction* action) { registerCompanyAction.installed = action; }
void SetCompanyAccountQueries(ICompanyAccountQueries* queries) { companyAccountQueries.installed = queries; }

}  // namespace ostrane
