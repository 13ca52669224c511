#pragma once
// What the company views need of the association registration: the results view of a registration
// ("查看"), its registration dialog in add or resubmit mode ("添加", "重新提交"; the add-company page's
// "关联参保登记信息"), and the registration flow that stores and enters a company found there ("进入" on a
// company not stored here). Reached through the plug-in's links (feature_links.h).

#include <string>

#include "common/intf/kjywr_intf.h"

namespace ostrane {

// The registration dialog's modes.
inline constexpr int kAssociationAdd = 1;
inline constexpr int kAssociationResubmit = 2;

class IAssociationLinks {
public:
  virtual ~IAssociationLinks() = default;
  // The association results of the registration serial number.
  virtual bool ShowAssociationResults(const std::string& djxh) = 0;
  // The registration (DJXH, KJYWRBM, KJYWRMC, ZGSWJGMC, shxydm) in the mode; true when something was
  // submitted.
  virtual bool ShowAssociationRegistration(const common::TKjywrEntity& registration, int mode) = 0;
  // The registration action with the parameter text; true when the company was stored and logged in.
  virtual bool RegisterAndEnter(const std::string& params) = 0;
};

}  // namespace ostrane
