#pragma once
// TKjywrDaoImpl: the company table KJYWRXXB on the host's named connection. Every value reaches SQL
// as a bound parameter; a database fault is logged and answered as false with its message.

#include "common/business_object.h"
#include "common/intf/kjywr_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TKjywrDaoImpl : public common::BusinessObject<common::IKjywrDao, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool getData(common::TKjywrEntityList& list, std::string& error, const std::string& djxh,
               const std::string& kjywrbm, const std::string& kjywrmc) override;
  bool addOrUpdateData(common::TKjywrEntity& entity, std::string& error) override;
  bool delData(const std::string& djxh, std::string& error) override;
  bool checkDwbh(const std::string& djxh, const std::string& dwsbbm, std::string& error) override;
  bool addOrUpdateByNsrsbh(const std::string& kjywrbm, const std::string& djxh, const common::TKjywrEntity& entity,
                           std::string& error) override;
  void getDataByDjxh(const std::string& djxh, nlohmann::json& offices) override;
};

extern const host::ServiceClassRef kKjywrDaoImplClass;

}  // namespace carravel
