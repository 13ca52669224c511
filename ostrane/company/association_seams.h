#pragma once
// What the add-company page needs of the association-registration manager: its dialog for one tax
// registration. By default the real manager; tests install their own with SetAssociationManager (null
// restores the default).

#include "common/intf/kjywr_intf.h"

namespace ostrane {

class IAssociationManager {
public:
  virtual ~IAssociationManager() = default;
  // "关联参保登记信息" for the registration in the mode; true when the user confirmed.
  virtual bool ShowAssociationRegistrationForCompany(const common::TKjywrEntity& registration, int mode) = 0;
};

IAssociationManager& GetAssociationManager();
void SetAssociationManager(IAssociationManager* manager);

}  // namespace ostrane
