#pragma once
// The class repository: view classes filed by view id, shared by every plug-in through the service
// library. Ids compare ignoring the case of ASCII letters; the first class filed under an id stays for
// the life of the object. Both operations are serialised, so plug-ins may use it from any thread.

#include <string>
#include <unordered_map>

#include "common/business_object.h"
#include "common/intf/class_repository_service_intf.h"
#include "host/plugin_protocol.h"
#include "rtl/critical_section.h"

namespace carravel {

class TClassRepositoryServiceImpl
    : public common::BusinessObject<common::IClassRepositoryService, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  // A null class is not filed: it would hold the id against the real class filed later.
  void RegisterClassByName(const rtl::ClassRef* cls, const std::string& name) override;
  const rtl::ClassRef* FindClassByName(const std::string& name) override;

private:
  rtl::CriticalSection lock_;
  std::unordered_map<std::string, const rtl::ClassRef*> classes_;  // by the id's case-folded form
};

// The service class the host creates the repository from.
extern const host::ServiceClassRef kClassRepositoryServiceImplClass;

}  // namespace carravel
