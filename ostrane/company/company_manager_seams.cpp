/*
 * Puts the company manager dialog behind ICompanyManager. The adapter keeps no state: it asks for
 * the open dialog on each call, so it holds no pointer to one that has since closed.
 */
#include "ostrane/company/company_manager_seams.h"

#include <memory>

#include "ostrane/company/manager/comp_mgr_dialog.h"

namespace ostrane {

namespace {

class CompanyManagerForm : public ICompanyManager {
public:
  // The qualified name selects the free function; without it the method would call itself
  // endlessly.
  bool OpenCompanyManager(const std::string& params) override { return ostrane::OpenCompanyManager(params); }
  bool CurrentParams(std::string& params) override {
    if (CurrentCompMgr() == nullptr) return false;
    params = CurrentCompMgr()->Params();
    return true;
  }
  void ShowAssociations(const std::string& params) override {
    if (CurrentCompMgr() == nullptr) return;
    // The parameters go in first, so that the list is shown with them already in place.
    CurrentCompMgr()->SetParams(params);
    CurrentCompMgr()->ShowAssociationList();
  }
  // A manager made for the login alone, never shown.
  bool LoginToCompany(const common::TKjywrEntity& company, std::string& error) override {
    std::unique_ptr<TfrmCompMgr, vcl::Freer> manager(vcl::Create<TfrmCompMgr>(nullptr));
    return manager->LoginToCompany(company, error);
  }
};

CompanyManagerForm form;
ICompanyManager* installedCompanyManager = nullptr;

}  // namespace

ICompanyManager& GetCompanyManager() { return installedCompanyManager != nullptr ? *installedCompanyManager : form; }
void SetCompanyManager(ICompanyManager* manager) { installedCompanyManager = manager; }

}  // namespace ostrane
