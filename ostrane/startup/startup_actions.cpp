#include "ostrane/startup/startup_actions.h"

#include "common/log.h"

namespace ostrane {

namespace {

// Returns false so that a bool action can log and fail in one statement.
bool NotBuilt(const char* step) {
  common::LogError(std::string("[startup] ") + step + " is not available yet");
  return false;
}

class PendingLoginAction : public ILoginAction {
public:
  bool Execute() override { return NotBuilt("the operator login"); }
};

class PendingCompanyLoginAction : public ICompanyLoginAction {
public:
  // Zero tells the caller that there is no company to log in.
  int CompanyCount() override {
    NotBuilt("the company count");
    return 0;
  }
  bool LoginByStartParam() override { return NotBuilt("the company login"); }
  bool LoginFirstCompany() override { return NotBuilt("the company login"); }
  bool ShowAssociationManager() override { return NotBuilt("the association manager"); }
};

class PendingRegisterCompanyAction : public IRegisterCompanyAction {
public:
  bool Execute(const std::string&) override { return NotBuilt("the company registration"); }
};

class PendingCompanyAccountQueries : public ICompanyAccountQueries {
public:
  int CountPendingAssociations() override {
    NotBuilt("the association count");
    return 0;
  }
  bool IsCaptchaReg() override { return NotBuilt("the captcha-registration option"); }
};

// The pending object lives inside the slot, so Get can return a reference without a null case.
template <class Interface, class Pending>
struct Slot {
  // Chosen anew on each call; a reference kept from before an installation still points to the
  // earlier object.
  Interface& Get() { return installed != nullptr ? *installed : pending; }
  Interface* installed = nullptr;
  Pending pending;
};

Slot<ILoginAction, PendingLoginAction> loginAction;
Slot<ICompanyLoginAction, PendingCompanyLoginAction> companyLoginAction;
Slot<IRegisterCompanyAction, PendingRegisterCompanyAction> registerCompanyAction;
Slot<ICompanyAccountQueries, PendingCompanyAccountQueries> companyAccountQueries;

}  // namespace

ILoginAction& GetLoginAction() { return loginAction.Get(); }
ICompanyLoginAction& GetCompanyLoginAction() { return companyLoginAction.Get(); }
IRegisterCompanyAction& GetRegisterCompanyAction() { return registerCompanyAction.Get(); }
ICompanyAccountQueries& GetCompanyAccountQueries() { return companyAccountQueries.Get(); }

// The slot does not own the action: the caller keeps it alive while it is installed. Passing
// nullptr brings the pending one back.
void SetLoginAction(ILoginAction* action) { loginAction.installed = action; }
void SetCompanyLoginAction(ICompanyLoginAction* action) { companyLoginAction.installed = action; }
void SetRegisterCompanyAction(IRegisterCompanyAction* action) { registerCompanyAction.installed = action; }
void SetCompanyAccountQueries(ICompanyAccountQueries* queries) { companyAccountQueries.installed = queries; }

}  // namespace ostrane
