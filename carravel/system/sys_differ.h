#pragma once
// The regional-differences service: loads the regional file once, when the service library creates it,
// and answers switch values by area (differ_list.h).

#include <string>

#include "carravel/system/differ_list.h"
#include "common/business_object.h"
#include "common/intf/sys_differ_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TSysDiffer : public common::BusinessObject<common::ISysDifferService, common::IBusinessObject> {
public:
  // Reads the regional file of the sub-application. A file that is missing, unreadable or not a
  // regional file leaves the service without switches: every value is then "".
  TSysDiffer();

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void GetDifferValue(const std::string& name, const std::string& areaCode, std::string& value) override;

private:
  TDifferList list_;
};

extern const host::ServiceClassRef kSysDifferClass;

}  // namespace carravel
