#pragma once
// Quenlor's connection and query over one SQLite file (SQLCipher, keyed by the connection's password).

#include <memory>
#include <string>
#include <vector>

#include "host/quenlor/quenlor_intf.h"
#include "rtl/interfaced_object.h"

struct sqlite3;

namespace quenlor {

// One value of a row as SQLite gave it.
struct Cell {
  enum Kind { Null, Integer, Real, Text } kind = Null;
  long long integer = 0;
  double real = 0;
  std::string text;
};

struct Rows {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

// The open file, shared by the connection and its queries.
struct Database {
  ~Database();
  sqlite3* handle = nullptr;
};

class Connection : public rtl::InterfacedObject<IConnection> {
public:
  explicit Connection(std::shared_ptr<const std::string> connectionText) : connectionText_(std::move(connectionText)) {}
  void SetConnected(int32_t connected) override;

  // The rows of the statement; false when closed or when the statement fails.
  bool Run(const std::string& sql, Rows& rows);

private:
  std::shared_ptr<const std::string> connectionText_;
  std::shared_ptr<Database> database_;
};

class Query : public rtl::InterfacedObject<IQuery> {
public:
  explicit Query(rtl::ComPtr<Connection> connection) : connection_(std::move(connection)) {}

  int32_t RecordCount() override { return static_cast<int32_t>(rows_.rows.size()); }
  void GetFields(rtl::ComPtr<IFields>& fields) override;
  void SetSQL(const std::string& sql) override { sql_ = sql; }
  bool Open() override;
  bool OpenSQL(const std::string& sql) override;
  bool Eof() override { return current_ >= rows_.rows.size(); }
  void First() override { current_ = 0; }
  void Next() override {
    if (!Eof()) ++current_;
  }

private:
  rtl::ComPtr<Connection> connection_;
  std::string sql_;
  Rows rows_;
  size_t current_ = 0;
};

// The value of the key in a connection text ("" when absent).
std::string ConnectionValue(const std::string& text, const std::string& key);

}  // namespace quenlor
