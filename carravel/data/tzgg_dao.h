#pragma once
// TTzggDaoImpl: the notices of the company's table TZGGXXB, on the host's named connection, every
// value bound.

#include "common/business_object.h"
#include "common/intf/tzgg_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TTzggDaoImpl : public common::BusinessObject<common::ITzggDao, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool getData(common::TTzggEntities& list, std::string& error, int32_t page, int32_t pageSize) override;
  int32_t getCount() override;
  bool addOrUpdateData(const common::TTzggEntities& list, std::string& error) override;
  bool getLatestData(common::TTzggEntity& entity, std::string& error) override;
  bool getLatestValidData(common::TTzggEntity& entity, std::string& error, const std::string& unused) override;
};

extern const host::ServiceClassRef kTzggDaoImplClass;

}  // namespace carravel
