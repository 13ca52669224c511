#pragma once
// A named connection of the host to a company database file. The file is opened on first use with
// the key from the host's settings and stays open until Disconnect or a switch to another file.

#include <memory>
#include <mutex>
#include <string>

#include "host/db_mechanism_intf.h"
#include "host/transaction_guard_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class SqliteConnection;

class DBMechanism : public rtl::InterfacedObject<IDBMechanism, ITransactionGuard> {
public:
  DBMechanism(std::string connectionName, std::string databaseFile, std::string key);
  ~DBMechanism() override;

  // Points the connection at another file; the open one is closed.
  void SwitchFile(const std::string& databaseFile);
  // With a client database (host/client_database.h) the connection opens it as its main database and
  // attaches the company file (when there is one) as "company"; the open one is closed.
  void SetClientFile(const std::string& clientFile);

  void GetConnectionName(std::string& name) override;
  void GetDatabaseFile(std::string& path) override;
  bool Connected() override;
  void Connect() override;
  void Disconnect() override;

  bool ExecSQL(const std::string& sql) override;
  bool OpenQuery(const std::string& sql, rtl::ComPtr<IDataSet>& dataSet) override;
  bool ExecSQLParams(const std::string& sql, const SqlParams& params) override;
  bool OpenQueryParams(const std::string& sql, const SqlParams& params, rtl::ComPtr<IDataSet>& dataSet) override;
  int64_t LastInsertRowId() override;
  int32_t ChangedRows() override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  void RollbackTransaction() override;
  bool InTransaction() override;
  void RefuseTransactionStatements(bool refuse) override;

private:
  std::shared_ptr<SqliteConnection> Connection();
  std::shared_ptr<SqliteConnection> OpenCompanyFile();
  std::shared_ptr<SqliteConnection> OpenWithClientFile();

  std::mutex mutex_;
  std::string name_;
  std::string file_;
  std::string key_;
  std::string clientFile_;
  std::shared_ptr<SqliteConnection> connection_;
};

}  // namespace host
