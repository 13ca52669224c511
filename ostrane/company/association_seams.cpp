/*
 * Hands out the association manager through one replaceable pointer: the installed object if there
 * is one, else a built-in one that opens no dialog, logs the call and answers false.
 */
#include "ostrane/company/association_seams.h"

#include "common/log.h"

namespace ostrane {

namespace {

class PendingAssociationManager : public IAssociationManager {
public:
  bool ShowAssociationRegistrationForCompany(const common::TKjywrEntity&, int) override {
    common::LogError("[TfrmAddCompany] the association registration is not available yet");
    return false;
  }
};

PendingAssociationManager pending;
IAssociationManager* installed = nullptr;

}  // namespace

IAssociationManager& GetAssociationManager() { return installed != nullptr ? *installed : pending; }
void SetAssociationManager(IAssociationManager* manager) { installed = manager; }

}  // namespace ostrane
