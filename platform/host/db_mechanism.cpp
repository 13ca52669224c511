#include "host/db_mechanism.h"

#include "host/data_set.h"
#include "host/sqlite_connection.h"

namespace host {

DBMechanism::DBMechanism(std::string connectionName, std::string databaseFile, std::string key)
    : name_(std::move(connectionName)), file_(std::move(databaseFile)), key_(std::move(key)) {}

DBMechanism::~DBMechanism() = default;

std::shared_ptr<SqliteConnection> DBMechanism::Connection() {
  std::lock_guard lock(mutex_);
  // The file is made from the template by the company's creation; a connection never makes one.
  if (!connection_) connection_ = SqliteConnection::Open(file_, key_);
  return connection_;
}

void DBMechanism::SwitchFile(const std::string& databaseFile) {
  std::lock_guard lock(mutex_);
  if (databaseFile == file_) return;
  file_ = databaseFile;
  connection_.reset();
}

void DBMechanism::GetConnectionName(std::string& name) { name = name_; }

void DBMechanism::GetDatabaseFile(std::string& path) {
  std::lock_guard lock(mutex_);
  path = file_;
}

bool DBMechanism::Connected() {
  std::lock_guard lock(mutex_);
  return connection_ != nullptr;
}

void DBMechanism::Connect() { Connection(); }

void DBMechanism::Disconnect() {
  std::lock_guard lock(mutex_);
  connection_.reset();
}

bool DBMechanism::ExecSQL(const std::string& sql) { return ExecSQLParams(sql, {}); }

bool DBMechanism::OpenQuery(const std::string& sql, rtl::ComPtr<IDataSet>& dataSet) {
  return OpenQueryParams(sql, {}, dataSet);
}

bool DBMechanism::ExecSQLParams(const std::string& sql, const SqlParams& params) {
  Connection()->Execute(sql, params);
  return true;
}

bool DBMechanism::OpenQueryParams(const std::string& sql, const SqlParams& params, rtl::ComPtr<IDataSet>& dataSet) {
  dataSet.Reset();
  auto connection = Connection();
  dataSet = rtl::MakeCom<DataSet>(connection, connection->Query(sql, params));
  return true;
}

int64_t DBMechanism::LastInsertRowId() { return Connection()->LastInsertRowId(); }
int32_t DBMechanism::ChangedRows() { return Connection()->Changes(); }
void DBMechanism::BeginTransaction() { Connection()->Begin(); }
void DBMechanism::CommitTransaction() { Connection()->Commit(); }
void DBMechanism::RollbackTransaction() { Connection()->Rollback(); }
bool DBMechanism::InTransaction() { return Connection()->InTransaction(); }

}  // namespace host
