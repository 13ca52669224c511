#pragma once
// TUIExService: the count-down question as a service, for Carravel's services that must ask the user
// whether to keep waiting. Main thread only: the question is a modal dialog.

#include <string>

#include "common/business_object.h"
#include "common/intf/ui_ex_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TUIExService : public common::BusinessObject<common::IUIExService, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool ShowCountDown(const std::string& format, int32_t seconds, const std::string& title) override;
};

extern const host::ServiceClassRef kUIExServiceClass;

}  // namespace carravel
