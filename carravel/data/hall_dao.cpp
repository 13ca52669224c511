#include "carravel/data/hall_dao.h"

#include "carravel/data/dao_failure.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/field_access.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kHallDaoClassName[] = "THallDAO";
constexpr char kListTables[] = "SELECT name FROM sqlite_master WHERE type='table' and name<>'sqlite_sequence'";

void LogLine(const std::string& text) {
  try {
    common::LogError(text);
  } catch (...) {
    // Clearing goes on whether or not the log takes the line.
  }
}

// A table name from the schema as a quoted SQL identifier; names cannot be bound as parameters.
std::string QuotedIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// The hall edition names the connection by the sub-application code without regard to case.
rtl::ComPtr<host::IDBMechanism> FindConnection() {
  rtl::ComPtr<host::IDBMechanism> connection;
  try {
    common::GetIPlatformManager()->GetDBMechanism(ConnectionNameOf(rtl::UpperCase(GetSubAppCode())), connection);
  } catch (...) {
    connection.Reset();  // no host yet: looked for again at the first use
  }
  return connection;
}

}  // namespace

const host::ServiceClassRef kHallDAOClass = host::MakeServiceClass<THallDAO, common::IHallDAO>(kHallDaoClassName);

THallDAO::THallDAO() : connection_(FindConnection()) {}

const common::BusinessPropertyTableBase& THallDAO::PublishedProperties() const {
  static const common::BusinessPropertyTable<THallDAO> table(kHallDaoClassName, TBusinessObject::Table());
  return table;
}

rtl::ComPtr<host::IDBMechanism> THallDAO::Connection() {
  if (connection_ == nullptr) connection_ = FindConnection();
  if (connection_ == nullptr) throw host::EDatabaseError("No database connection named " + GetDBConnectionName());
  return connection_;
}

bool THallDAO::ClearData(std::string& error) {
  LogLine("THallDAO.ClearData begin");
  bool began = false;
  rtl::ComPtr<host::IDBMechanism> connection;
  try {
    connection = Connection();
    connection->BeginTransaction();
    began = true;
    error.clear();
    if (DeleteAllRows(*connection, error)) {
      connection->CommitTransaction();
      LogLine("THallDAO.ClearData end");
      return true;
    }
  } catch (...) {
    error = CurrentExceptionMessage();
    LogLine("[THallDAO.ClearData]异常：" + error);
  }
  // Only a transaction of our own is rolled back: one that was open before belongs to its owner.
  if (began) {
    try {
      connection->RollbackTransaction();
    } catch (...) {
      LogLine("[THallDAO.ClearData]异常：" + CurrentExceptionMessage());
    }
  }
  return false;
}

bool THallDAO::DeleteAllRows(host::IDBMechanism& connection, std::string& error) {
  rtl::ComPtr<host::IDataSet> tables;
  if (!connection.OpenQueryParams(kListTables, {}, tables)) {
    error = "查询失败。";
    return false;
  }
  for (; !tables->Eof(); tables->Next()) {
    bool deleted = false;
    try {
      deleted = connection.ExecSQLParams("delete from " + QuotedIdentifier(FieldText(*tables, "name")), {});
    } catch (...) {
      LogLine("[THallDAO.ClearData]异常：" + CurrentExceptionMessage());
    }
    if (!deleted) {
      error = "清除失败。";
      return false;
    }
  }
  return true;
}

}  // namespace carravel
