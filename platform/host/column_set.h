#pragma once
// The columns a query's rows carry, with what is derived from them once: the one table they come from
// and the statements that write a row back to it. The results of one statement share them while the
// statement's columns stay the same, so that a data-access object writing row after row, each through a
// query of its own, builds those statements once.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

struct ColumnInfo {
  std::string name;    // as the query names it
  std::string table;   // the table the value comes from; empty for an expression
  std::string origin;  // the column's name in that table
};

class RowSql;

class ColumnSet {
public:
  explicit ColumnSet(std::vector<ColumnInfo> columns);
  ~ColumnSet();
  ColumnSet(const ColumnSet&) = delete;
  ColumnSet& operator=(const ColumnSet&) = delete;

  const std::vector<ColumnInfo>& Columns() const { return columns_; }
  size_t Size() const { return columns_.size(); }
  const ColumnInfo& operator[](size_t column) const { return columns_[column]; }
  // The single table behind the columns, or "" when there is none or more than one.
  const std::string& Table() const { return table_; }
  // The positions of the columns that come from Table(), in order.
  const std::vector<size_t>& TableColumns() const { return tableColumns_; }
  // -1 when no column has the name (ASCII case ignored).
  int Find(const std::string& name) const;

  // The statements writing rows of these columns, built as they are first needed; used under the lock
  // of the connection that ran the query.
  RowSql& RowStatements() const;

private:
  std::vector<ColumnInfo> columns_;
  std::string table_;
  std::vector<size_t> tableColumns_;
  std::unordered_map<std::string, int> byName_;  // the first column of each name, ASCII upper-cased
  mutable std::unique_ptr<RowSql> rowSql_;
};

}  // namespace host
