/*
 * Stores one row by fetching the statement from the column set, binding pointers to the row's
 * values and executing it. Both entry points hold the connection's lock from start to end. An
 * insert then reads the row back by its rowid, while an update first settles how the row is
 * identified and treats zero changed rows as an error.
 */
#include "host/row_writer.h"

#include <algorithm>
#include <mutex>

#include "host/row_sql.h"

namespace host {

namespace {

// The values at the positions, in order; the values stay where they are.
void BindFrom(const std::vector<SqlValue>& row, const std::vector<size_t>& positions,
              SqliteConnection::BoundValues& bound) {
  // bound holds pointers into row, so row must not change or move before the statement has run.
  for (size_t position : positions) bound.push_back(&row[position]);
}

bool Selected(const ColumnSet& columns, const std::string& origin) {
  const auto& table = columns.TableColumns();
  return std::any_of(table.begin(), table.end(), [&](size_t column) { return columns[column].origin == origin; });
}

// The key the edited row is found by: the primary key when the query selected all of its columns, else
// none (the row is found by its values and rowid).
std::vector<std::string> IdentityKey(SqliteConnection& connection, const ColumnSet& columns) {
  std::vector<std::string> key = connection.PrimaryKey(columns.Table());
  bool allSelected = std::all_of(key.begin(), key.end(), [&](const auto& name) { return Selected(columns, name); });
  // all_of is true for an empty key, hence the separate test for a table without a primary key.
  if (!key.empty() && allSelected) return key;
  // The fallback finds the row through its rowid, which such a table lacks.
  if (!connection.HasRowId(columns.Table())) {
    throw EDatabaseError("Cannot update " + columns.Table() + ": the query did not select its key");
  }
  return {};
}

std::vector<SqlValue> ReadBack(SqliteConnection& connection, const RowEdit& edit, int64_t rowid) {
  const SqlValue id = rowid;
  std::vector<SqlValue> stored;
  if (!connection.ReadRow(edit.columns.RowStatements().ReadBack(), {&id}, stored)) return std::move(edit.values);
  std::vector<SqlValue> row = std::move(edit.values);
  size_t next = 0;
  // stored follows the order of TableColumns; columns outside the table keep the caller's values.
  for (size_t column : edit.columns.TableColumns()) row[column] = std::move(stored[next++]);
  return row;
}

}  // namespace

std::vector<SqlValue> InsertRow(SqliteConnection& connection, const RowEdit& edit) {
  // The lock also spans LastInsertRowId, which another insert on this connection would change.
  std::lock_guard lock(connection.Lock());
  const RowSql::Statement& insert = edit.columns.RowStatements().Insert(edit.modified);
  SqliteConnection::BoundValues bound;
  bound.reserve(insert.values.size());
  BindFrom(edit.values, insert.values, bound);
  connection.ExecuteBound(insert.text, bound);
  if (!connection.HasRowId(edit.columns.Table())) return std::move(edit.values);
  return ReadBack(connection, edit, connection.LastInsertRowId());
}

void UpdateRow(SqliteConnection& connection, const RowEdit& edit, const std::vector<SqlValue>& original) {
  std::lock_guard lock(connection.Lock());
  // With nothing set there is no statement to run, and the row's existence is not checked.
  if (std::none_of(edit.modified.begin(), edit.modified.end(), [](bool modified) { return modified; })) return;
  const RowSql::Statement& update =
      edit.columns.RowStatements().Update(edit.modified, IdentityKey(connection, edit.columns));
  SqliteConnection::BoundValues bound;
  bound.reserve(update.values.size() + update.originals.size());
  // Values before originals, as SET stands before WHERE in the text.
  BindFrom(edit.values, update.values, bound);
  BindFrom(original, update.originals, bound);
  if (connection.ExecuteBound(update.text, bound) == 0) {
    throw EDatabaseError("The row to update is no longer in " + edit.columns.Table() +
                         "; it was changed or deleted");
  }
}

}  // namespace host
