#pragma once
// TCzyDaoImpl: the operator table CZYXXB on the host's named connection. The switches are stored as
// the base functions' integers of a Boolean and read back through their text-to-Boolean conversion.

#include <optional>
#include <string>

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

// The single-column writes of the operator service. Each changes only its column of the first row, in
// one statement inside a write transaction, so that the rest of the row, which another process may have
// changed since the service read it, is never written back. True when the row changed; a failure is
// reported as the object's own (logged, message in error).
enum class OperatorSwitch { LoginPwdEnabled, PwdRemembered };
// With expected, only while the stored digest is still that text.
bool UpdateOperatorPassword(const std::string& digest, const std::optional<std::string>& expected, std::string& error);
bool UpdateOperatorSwitch(OperatorSwitch which, bool on, std::string& error);

}  // namespace carravel
