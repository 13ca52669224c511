/*
 * Forwards the association registration of a company to the dialog function, through a manager
 * that can be replaced.
 */
#include "ostrane/company/association_seams.h"

#include "ostrane/association/gldj_tjshcl_dialog.h"

namespace ostrane {

namespace {

class RegistrationManager : public IAssociationManager {
public:
  bool ShowAssociationRegistrationForCompany(const common::TKjywrEntity& registration, int mode) override {
    // The namespace is needed: an unqualified name would find this method first and hide the free
    // function.
    return ostrane::ShowAssociationRegistrationForCompany(registration, static_cast<TGldjMode>(mode));
  }
};

RegistrationManager registrationManager;
IAssociationManager* installed = nullptr;

}  // namespace

IAssociationManager& GetAssociationManager() { return installed != nullptr ? *installed : registrationManager; }
// The manager stays the caller's property; null restores the built-in one.
void SetAssociationManager(IAssociationManager* manager) { installed = manager; }

}  // namespace ostrane
