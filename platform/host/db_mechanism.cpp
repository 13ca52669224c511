#include "host/db_mechanism.h"

#include <filesystem>

#include "host/data_set.h"
#include "host/sqlite_connection.h"

namespace host {

namespace {

// Readers go on while another connection holds a long write: the file keeps a write-ahead log beside
// it ("-wal", "-shm"), which SQLite makes with the database file's own mode. The mode stays with the
// file, so only a file's first open changes it.
void UseWriteAheadLog(SqliteConnection& connection, const std::string& schema) {
  try {
    connection.Execute("PRAGMA " + schema + ".journal_mode = WAL");
  } catch (const EDatabaseError&) {
    // Another process opening the file for the first time at the same moment holds it: this connection
    // goes on in the file's present mode, and whichever open comes later changes it.
  }
}

}  // namespace

DBMechanism::DBMechanism(std::string connectionName, std::string databaseFile, std::string key)
    : name_(std::move(connectionName)), file_(std::move(databaseFile)), key_(std::move(key)) {}

DBMechanism::~DBMechanism() = default;

std::shared_ptr<SqliteConnection> DBMechanism::Connection() {
  std::lock_guard lock(mutex_);
  // The file is made from the template by the company's creation; a connection never makes one.
  if (!connection_) connection_ = clientFile_.empty() ? OpenCompanyFile() : OpenWithClientFile();
  return connection_;
}

std::shared_ptr<SqliteConnection> DBMechanism::OpenCompanyFile() {
  // SQLite would take the empty name for a private temporary database and let every write vanish there.
  if (file_.empty()) throw EDatabaseError("No company is current: the connection " + name_ + " has no database");
  auto connection = SqliteConnection::Open(file_, key_);
  UseWriteAheadLog(*connection, "main");
  return connection;
}

std::shared_ptr<SqliteConnection> DBMechanism::OpenWithClientFile() {
  auto connection = SqliteConnection::Open(clientFile_, key_);
  UseWriteAheadLog(*connection, "main");
  if (file_.empty()) return connection;
  // ATTACH would make a missing file.
  if (!std::filesystem::is_regular_file(file_)) {
    throw EDatabaseError("Failed to open database \"" + file_ + "\" : the file does not exist or cannot be opened");
  }
  connection->Execute("ATTACH DATABASE ? AS company KEY ?", {file_, key_});
  UseWriteAheadLog(*connection, "company");
  return connection;
}

void DBMechanism::SetClientFile(const std::string& clientFile) {
  std::lock_guard lock(mutex_);
  if (clientFile == clientFile_) return;
  clientFile_ = clientFile;
  connection_.reset();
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
void DBMechanism::RefuseTransactionStatements(bool refuse) { Connection()->RefuseTransactionStatements(refuse); }

}  // namespace host
