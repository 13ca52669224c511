/*
 * Derives once, from a query's columns, the single source table, the positions belonging to it and
 * a name index. The statements that write rows back are built on the first call that asks for them
 * and then reused.
 */
#include "host/column_set.h"

#include <set>

#include "host/row_sql.h"
#include "rtl/strings.h"

namespace host {

namespace {

std::string SourceTable(const std::vector<ColumnInfo>& columns) {
  std::set<std::string> tables;
  for (const auto& column : columns) {
    if (!column.table.empty()) tables.insert(column.table);
  }
  return tables.size() == 1 ? *tables.begin() : std::string();
}

}  // namespace

// SourceTable reads columns_, not the moved-from parameter, so columns_ must stay declared before
// table_.
ColumnSet::ColumnSet(std::vector<ColumnInfo> columns) : columns_(std::move(columns)), table_(SourceTable(columns_)) {
  for (size_t column = 0; column < columns_.size(); ++column) {
    if (!table_.empty() && columns_[column].table == table_) tableColumns_.push_back(column);
    // emplace keeps the first entry, so of two columns named ID the lower position is found.
    byName_.emplace(rtl::UpperCase(columns_[column].name), static_cast<int>(column));
  }
}

ColumnSet::~ColumnSet() = default;

int ColumnSet::Find(const std::string& name) const {
  // Names are mostly given as the columns are upper-cased: those are found without a copy.
  auto found = byName_.find(name);
  if (found == byName_.end()) found = byName_.find(rtl::UpperCase(name));
  return found != byName_.end() ? found->second : -1;
}

RowSql& ColumnSet::RowStatements() const {
  if (!rowSql_) rowSql_ = std::make_unique<RowSql>(*this);
  return *rowSql_;
}

}  // namespace host
