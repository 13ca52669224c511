#pragma once
// TSQLiteCursor: one prepared statement stepped forward, row by row. It shares the database handle, so
// the file stays open as long as a cursor over it lives.

#include <memory>
#include <string>
#include <vector>

#include "common/intf/sqlite_db_intf.h"
#include "rtl/interfaced_object.h"

struct sqlite3;
struct sqlite3_stmt;

namespace carravel {

class TSQLiteCursor : public rtl::InterfacedObject<common::ISQLiteCursor> {
public:
  // Prepares the SQL and steps to the first row; rtl::Exception with the engine's message when it cannot.
  TSQLiteCursor(std::shared_ptr<sqlite3> db, const std::string& sql);
  ~TSQLiteCursor() override;

  std::string FieldAsString(int32_t index) override;
  std::string FieldName(int32_t index) override;
  std::string FieldAsStringByName(const std::string& name) override;
  int32_t FieldIndex(const std::string& name) override;
  bool Eof() override { return eof_; }
  int32_t ColCount() override { return static_cast<int32_t>(names_.size()); }
  int32_t Row() override { return row_; }
  int64_t FieldAsInteger(int32_t index) override;
  std::unique_ptr<rtl::MemoryStream> FieldAsBlob(int32_t index) override;
  const void* FieldAsBlobPtr(int32_t index, int32_t& size) override;
  std::string FieldAsBlobText(int32_t index) override;
  bool FieldIsNull(int32_t index) override;
  std::string FieldAsWideString(int32_t index) override;
  double FieldAsDouble(int32_t index) override;
  int64_t FieldAsIntegerByName(const std::string& name) override;
  std::unique_ptr<rtl::MemoryStream> FieldAsBlobByName(const std::string& name) override;
  const void* FieldAsBlobPtrByName(const std::string& name, int32_t& size) override;
  std::string FieldAsBlobTextByName(const std::string& name) override;
  bool FieldIsNullByName(const std::string& name) override;
  std::string FieldAsWideStringByName(const std::string& name) override;
  double FieldAsDoubleByName(const std::string& name) override;
  bool Next() override;

private:
  // rtl::EOutOfRange outside the columns, or without a current row.
  int Column(int32_t index) const;

  std::shared_ptr<sqlite3> db_;
  sqlite3_stmt* statement_ = nullptr;
  std::vector<std::string> names_;  // upper case
  bool eof_ = true;
  int32_t row_ = 0;
};

}  // namespace carravel
