#pragma once
// The dataset a query hands out: its rows in memory and a current row. When the columns come from
// one table (expressions aside) rows can be appended and edited; Post writes them to that table.
// A dataset belongs to the thread that opened it and keeps the file it came from open.

#include <memory>
#include <string>
#include <vector>

#include "host/db_mechanism_intf.h"
#include "host/sqlite_connection.h"
#include "rtl/interfaced_object.h"

namespace host {

class DataSet : public rtl::InterfacedObject<IDataSet> {
public:
  DataSet(std::shared_ptr<SqliteConnection> connection, QueryResult result);

  int ColumnCount() const { return static_cast<int>(data_.columns->Size()); }
  const ColumnInfo& Column(int column) const { return (*data_.columns)[static_cast<size_t>(column)]; }
  // -1 when no column has the name (ASCII case ignored).
  int FindColumn(const std::string& name) const { return data_.columns->Find(name); }
  // The value of the column in the pending change, else in the current row; null without a row.
  const SqlValue& Value(int column) const;
  void SetValue(int column, SqlValue value);

  int32_t GetRecordCount() override;
  int32_t GetRecNo() override;
  void GetFields(rtl::ComPtr<IFields>& fields) override;
  bool Eof() override;
  bool Bof() override;
  void First() override;
  void Next() override;
  void Prior() override;
  void Append() override;
  void Edit() override;
  void Cancel() override;
  void Post() override;
  int32_t GetState() override;

private:
  void CheckWritable() const;
  void StartChange(DataSetState state, std::vector<SqlValue> buffer);
  void PostIfChanging();

  std::shared_ptr<SqliteConnection> connection_;
  QueryResult data_;
  int index_ = -1;     // the current row, -1 without rows
  bool eof_ = true;
  bool bof_ = true;
  DataSetState state_ = kBrowsing;
  std::vector<SqlValue> buffer_;
  std::vector<bool> modified_;
};

}  // namespace host
