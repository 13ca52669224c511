#pragma once
// THallService: whether the client runs as the hall edition, and clearing the company data at logout.

#include "common/business_object.h"
#include "common/intf/hall_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class THallService : public common::BusinessObject<common::IHallService, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool IsHallVer() override;
  // Forwards to the hall data-access object.
  bool ClearData(std::string& error) override;
};

extern const host::ServiceClassRef kHallServiceClass;

}  // namespace carravel
