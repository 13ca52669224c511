#pragma once
// The parameterised statements that write a row of a query's columns back to their table, built once
// per set of written columns (and per key the row is found by) and kept with the columns.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

class ColumnSet;

class RowSql {
public:
  // A statement's text and the row positions whose values it binds, in order.
  struct Statement {
    std::string text;
    std::vector<size_t> values;     // of the row as it is to be stored
    std::vector<size_t> originals;  // of the row as the query read it, bound after the values
  };

  explicit RowSql(const ColumnSet& columns) : columns_(columns) {}

  // Inserts the modified columns (the table's defaults without any).
  const Statement& Insert(const std::vector<bool>& modified);
  // Selects the table's columns (ColumnSet::TableColumns) of the row whose rowid is bound.
  const std::string& ReadBack();
  // Updates the modified columns of the row whose key columns, all selected, hold the values read; with
  // an empty key, of the first row (rowid) that still holds every value of the table's columns read.
  const Statement& Update(const std::vector<bool>& modified, const std::vector<std::string>& key);

private:
  std::string Identity(const std::vector<std::string>& key, std::vector<size_t>& originals) const;

  const ColumnSet& columns_;
  std::map<std::vector<bool>, Statement> inserts_;
  std::optional<std::string> readBack_;
  std::map<std::vector<std::string>, std::map<std::vector<bool>, Statement>> updates_;  // by key, then columns
};

}  // namespace host
