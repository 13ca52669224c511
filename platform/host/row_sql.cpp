/*
 * Builds the SQL text for writing one row and records which row positions supply its parameters.
 * Each statement is built on first use and then served from a map, keyed by the flags of the
 * written columns and, for updates, by the key columns too. The callers bind values first and
 * originals second, so the order of positions must match the order of the question marks.
 */
#include "host/row_sql.h"

#include "host/column_set.h"
#include "host/sqlite_connection.h"

namespace host {

namespace {

// The quoted names joined by separator, each followed by suffix.
std::string Joined(const std::vector<std::string>& names, const char* suffix, const char* separator) {
  std::string text;
  // Names a and b with suffix " = ?" and separator ", " give a = ?, b = ?, with the names quoted.
  for (const auto& name : names) text += (text.empty() ? "" : separator) + QuoteIdentifier(name) + suffix;
  return text;
}

std::vector<size_t> Modified(const std::vector<bool>& modified) {
  std::vector<size_t> columns;
  for (size_t column = 0; column < modified.size(); ++column) {
    if (modified[column]) columns.push_back(column);
  }
  return columns;
}

}  // namespace

const RowSql::Statement& RowSql::Insert(const std::vector<bool>& modified) {
  auto found = inserts_.find(modified);
  if (found != inserts_.end()) return found->second;
  Statement insert;
  // Flags {true, false, true} over columns a, b, c give positions 0 and 2 and the text (a, c)
  // VALUES (?, ?).
  insert.values = Modified(modified);
  std::vector<std::string> names;
  std::string places;
  for (size_t column : insert.values) {
    names.push_back(columns_[column].origin);
    places += places.empty() ? "?" : ", ?";
  }
  insert.text = "INSERT INTO " + QuoteIdentifier(columns_.Table()) +
                (names.empty() ? " DEFAULT VALUES" : " (" + Joined(names, "", ", ") + ") VALUES (" + places + ")");
  // References into a std::map stay valid when entries are added, so a returned statement outlives
  // later calls.
  return inserts_.emplace(modified, std::move(insert)).first->second;
}

const std::string& RowSql::ReadBack() {
  if (!readBack_) {
    std::vector<std::string> names;
    for (size_t column : columns_.TableColumns()) names.push_back(columns_[column].origin);
    readBack_ = "SELECT " + Joined(names, "", ", ") + " FROM " + QuoteIdentifier(columns_.Table()) + " WHERE rowid = ?";
  }
  return *readBack_;
}

const RowSql::Statement& RowSql::Update(const std::vector<bool>& modified, const std::vector<std::string>& key) {
  auto byKey = updates_.find(key);
  if (byKey == updates_.end()) byKey = updates_.emplace(key, std::map<std::vector<bool>, Statement>()).first;
  auto found = byKey->second.find(modified);
  if (found != byKey->second.end()) return found->second;
  Statement update;
  update.values = Modified(modified);
  std::vector<std::string> names;
  for (size_t column : update.values) names.push_back(columns_[column].origin);
  // At least one column must be modified, or SET would be empty; UpdateRow returns before that.
  update.text = "UPDATE " + QuoteIdentifier(columns_.Table()) + " SET " + Joined(names, " = ?", ", ") + " WHERE " +
                Identity(key, update.originals);
  return byKey->second.emplace(modified, std::move(update)).first->second;
}

// The WHERE clause that finds the row the query read; originals receives the positions it binds.
std::string RowSql::Identity(const std::vector<std::string>& key, std::vector<size_t>& originals) const {
  std::vector<std::string> names;
  // Every key column must be among the selected ones: one not found would drop out of the
  // condition and widen it. The break binds a column selected twice only once.
  if (!key.empty()) {
    for (const auto& keyColumn : key) {
      for (size_t column : columns_.TableColumns()) {
        if (columns_[column].origin == keyColumn) {
          names.push_back(keyColumn);
          originals.push_back(column);
          break;
        }
      }
    }
    // IS instead of = lets a NULL that was read match a NULL in the table.
    return Joined(names, " IS ?", " AND ");
  }
  for (size_t column : columns_.TableColumns()) names.push_back(columns_[column].origin);
  originals = columns_.TableColumns();
  // LIMIT 1 keeps the update to one row when several hold identical values.
  return "rowid = (SELECT rowid FROM " + QuoteIdentifier(columns_.Table()) + " WHERE " +
         Joined(names, " IS ?", " AND ") + " LIMIT 1)";
}

}  // namespace host
