/*
 * Gives out the installed association handler, or a fallback that logs an error and answers false,
 * so callers get a usable reference either way.
 */
#include "ostrane/company/manager/association_links.h"

#include "common/log.h"

namespace ostrane {

namespace {

class PendingAssociationLinks : public IAssociationLinks {
public:
  bool ShowAssociationResults(const std::string&) override { return NotBuilt(); }
  bool ShowAssociationRegistration(const common::TKjywrEntity&, int) override { return NotBuilt(); }
  bool RegisterAndEnter(const std::string&) override { return NotBuilt(); }

private:
  static bool NotBuilt() {
    common::LogError("[TfrmCompMgr] the association registration is not available yet");
    return false;
  }
};

PendingAssociationLinks pending;
// Not owned: the installed object must stay alive until it is replaced or null is set.
IAssociationLinks* installed = nullptr;

}  // namespace

IAssociationLinks& GetAssociationLinks() { return installed != nullptr ? *installed : pending; }
void SetAssociationLinks(IAssociationLinks* links) { installed = links; }

}  // namespace ostrane
