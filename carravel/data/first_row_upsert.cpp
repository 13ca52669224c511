/*
 * Opens the transaction before the look-up, then puts the row into append or edit state, lets the
 * callback fill it and posts it. The commit comes last, so an exception from the callback skips
 * it.
 */
#include "carravel/data/first_row_upsert.h"

#include "carravel/data/db_connection.h"

namespace carravel {

bool UpsertFirstRow(const std::string& select, const host::SqlParams& keys, DaoTransaction::Writes writes,
                    const std::function<void(host::IDataSet& row)>& write) {
  rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
  DaoTransaction transaction(*connection, writes);
  rtl::ComPtr<host::IDataSet> rows;
  if (!connection->OpenQueryParams(select, keys, rows)) return false;
  if (rows->Eof()) {
    rows->Append();
  } else {
    rows->Edit();
  }
  write(*rows);
  rows->Post();
  transaction.Commit();
  return true;
}

}  // namespace carravel
