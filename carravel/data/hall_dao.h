#pragma once
// THallDAO: empties the company database at a hall-edition logout. It takes the host's named connection
// when it is created (or at its first use, when no company was open then) and keeps it.

#include "common/business_object.h"
#include "common/intf/hall_intf.h"
#include "host/db_mechanism_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class THallDAO : public common::BusinessObject<common::IHallDAO, common::IBusinessObject> {
public:
  THallDAO();
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool ClearData(std::string& error) override;

private:
  rtl::ComPtr<host::IDBMechanism> Connection();
  // Deletes the rows of every table; false with error set when one cannot be listed or emptied.
  bool DeleteAllRows(host::IDBMechanism& connection, std::string& error);

  rtl::ComPtr<host::IDBMechanism> connection_;
};

extern const host::ServiceClassRef kHallDAOClass;

}  // namespace carravel
