#pragma once
// A record stored over the first row a query selects, or as a new row when it selects none.

#include <functional>
#include <string>

#include "carravel/data/dao_transaction.h"
#include "host/db_mechanism_intf.h"

namespace carravel {

// write fills the row; true once the row is posted. The look-up and the write are one transaction on the
// main connection, so that two processes storing the same record cannot both find no row and both append one.
bool UpsertFirstRow(const std::string& select, const host::SqlParams& keys, DaoTransaction::Writes writes,
                    const std::function<void(host::IDataSet& row)>& write);

}  // namespace carravel
