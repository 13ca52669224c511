#include "host/row_writer.h"

#include <algorithm>
#include <mutex>

namespace host {

namespace {

bool FromTable(const RowEdit& edit, size_t column) { return edit.columns[column].table == edit.table; }

std::string JoinedConditions(const std::vector<std::string>& columns) {
  std::string text;
  for (const auto& column : columns) text += (text.empty() ? "" : " AND ") + QuoteIdentifier(column) + " IS ?";
  return text;
}

// The WHERE clause (with its values) that finds the row the query read.
std::string RowIdentity(SqliteConnection& connection, const RowEdit& edit, const std::vector<SqlValue>& original,
                        SqlParams& params) {
  std::vector<std::string> key = connection.PrimaryKey(edit.table);
  std::vector<std::string> names;
  std::vector<SqlValue> values;
  for (const auto& keyColumn : key) {
    for (size_t column = 0; column < edit.columns.size(); ++column) {
      if (FromTable(edit, column) && edit.columns[column].origin == keyColumn) {
        names.push_back(keyColumn);
        values.push_back(original[column]);
        break;
      }
    }
  }
  if (!key.empty() && names.size() == key.size()) {
    for (auto& value : values) params.Add(std::move(value));
    return JoinedConditions(names);
  }
  if (!connection.HasRowId(edit.table)) {
    throw EDatabaseError("Cannot update " + edit.table + ": the query did not select its key");
  }
  names.clear();
  for (size_t column = 0; column < edit.columns.size(); ++column) {
    if (!FromTable(edit, column)) continue;
    names.push_back(edit.columns[column].origin);
    params.Add(original[column]);
  }
  return "rowid = (SELECT rowid FROM " + QuoteIdentifier(edit.table) + " WHERE " + JoinedConditions(names) +
         " LIMIT 1)";
}

std::vector<SqlValue> ReadBack(SqliteConnection& connection, const RowEdit& edit, int64_t rowid) {
  std::string list;
  for (size_t column = 0; column < edit.columns.size(); ++column) {
    if (FromTable(edit, column)) list += (list.empty() ? "" : ", ") + QuoteIdentifier(edit.columns[column].origin);
  }
  std::vector<SqlValue> row = edit.values;
  QueryResult stored =
      connection.Query("SELECT " + list + " FROM " + QuoteIdentifier(edit.table) + " WHERE rowid = ?", {rowid});
  if (stored.rows.empty()) return row;
  size_t next = 0;
  for (size_t column = 0; column < edit.columns.size(); ++column) {
    if (FromTable(edit, column)) row[column] = stored.rows.front()[next++];
  }
  return row;
}

}  // namespace

std::vector<SqlValue> InsertRow(SqliteConnection& connection, const RowEdit& edit) {
  std::lock_guard lock(connection.Lock());
  std::string names;
  std::string places;
  SqlParams params;
  for (size_t column = 0; column < edit.columns.size(); ++column) {
    if (!edit.modified[column]) continue;
    names += (names.empty() ? "" : ", ") + QuoteIdentifier(edit.columns[column].origin);
    places += places.empty() ? "?" : ", ?";
    params.Add(edit.values[column]);
  }
  std::string sql = "INSERT INTO " + QuoteIdentifier(edit.table) +
                    (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + places + ")");
  connection.Execute(sql, params);
  if (!connection.HasRowId(edit.table)) return edit.values;
  return ReadBack(connection, edit, connection.LastInsertRowId());
}

void UpdateRow(SqliteConnection& connection, const RowEdit& edit, const std::vector<SqlValue>& original) {
  std::lock_guard lock(connection.Lock());
  std::string assignments;
  SqlParams params;
  for (size_t column = 0; column < edit.columns.size(); ++column) {
    if (!edit.modified[column]) continue;
    assignments += (assignments.empty() ? "" : ", ") + QuoteIdentifier(edit.columns[column].origin) + " = ?";
    params.Add(edit.values[column]);
  }
  if (assignments.empty()) return;
  std::string where = RowIdentity(connection, edit, original, params);
  if (connection.Execute("UPDATE " + QuoteIdentifier(edit.table) + " SET " + assignments + " WHERE " + where,
                         params) == 0) {
    throw EDatabaseError("The row to update is no longer in " + edit.table + "; it was changed or deleted");
  }
}

}  // namespace host
