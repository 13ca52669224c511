#pragma once
// Writing a dataset's appended or edited row back to the table its columns come from, with
// parameterised INSERT and UPDATE statements. An edited row is found by the table's primary key when
// the query selected all of its columns, else by the first row (rowid) that still holds the values
// the query read.

#include <vector>

#include "host/column_set.h"
#include "host/sql_value.h"
#include "host/sqlite_connection.h"

namespace host {

struct RowEdit {
  const ColumnSet& columns;
  std::vector<SqlValue>& values;       // the row as it is to be stored; InsertRow takes it over once stored
  const std::vector<bool>& modified;   // which values the caller set
};

// Inserts the set values; answers the row as stored (defaults and generated keys read back when the
// table has a rowid).
std::vector<SqlValue> InsertRow(SqliteConnection& connection, const RowEdit& edit);

// Updates the row that held original; raises EDatabaseError when no such row is left.
void UpdateRow(SqliteConnection& connection, const RowEdit& edit, const std::vector<SqlValue>& original);

}  // namespace host
