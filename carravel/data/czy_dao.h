#pragma once
// TCzyDaoImpl: the operator table CZYXXB on the host's named connection. The switches are stored as
// the base functions' integers of a Boolean and read back through their text-to-Boolean conversion.

#include "common/business_object.h"
#include "common/intf/czy_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TCzyDaoImpl : public common::BusinessObject<common::ICzyDao, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool getData(common::TCzyEntityList& list, std::string& error) override;
  // True only once the row is stored.
  bool addOrUpdateData(const common::TCzyEntity& entity, std::string& error) override;
};

extern const host::ServiceClassRef kCzyDaoImplClass;

}  // namespace carravel
