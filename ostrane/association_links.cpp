/*
 * Connects the company code to the association dialogs and to company registration through one
 * replaceable object. GetAssociationLinks hands out the object set last, or the built-in one while
 * none is set, so a caller needs no null check.
 */
#include "ostrane/company/manager/association_links.h"

#include "ostrane/association/gldj_tjshcl_dialog.h"
#include "ostrane/association/view_gldj_result_dialog.h"
#include "ostrane/company/register_company_action.h"

namespace ostrane {

namespace {

class RegistrationLinks : public IAssociationLinks {
public:
  bool ShowAssociationResults(const std::string& djxh) override {
    ViewAssociationResults(djxh);
    // The view function returns nothing, so true says only that the call came back.
    return true;
  }
  bool ShowAssociationRegistration(const common::TKjywrEntity& registration, int mode) override {
    return ShowAssociationRegistrationForCompany(registration, static_cast<TGldjMode>(mode));
  }
  bool RegisterAndEnter(const std::string& params) override { return TRegisterCompanyAction().Execute(params); }
};

RegistrationLinks registrationLinks;
IAssociationLinks* installedAssociationLinks = nullptr;

}  // namespace

IAssociationLinks& GetAssociationLinks() {
  return installedAssociationLinks != nullptr ? *installedAssociationLinks : registrationLinks;
}
// Only the pointer is kept: the object must outlive its use here, and null brings the built-in
// links back.
void SetAssociationLinks(IAssociationLinks* links) { installedAssociationLinks = links; }

}  // namespace ostrane
