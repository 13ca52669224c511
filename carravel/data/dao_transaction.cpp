#include "carravel/data/dao_transaction.h"

namespace carravel {

namespace {

constexpr char kSavepoint[] = "dao_write";

std::string Statement(const char* verb) { return std::string(verb) + " " + kSavepoint; }

}  // namespace

DaoTransaction::DaoTransaction(host::IDBMechanism& connection)
    : connection_(connection), savepoint_(connection.InTransaction()) {
  connection_.ExecSQLParams(savepoint_ ? Statement("SAVEPOINT") : "BEGIN IMMEDIATE", {});
}

DaoTransaction::~DaoTransaction() {
  if (done_) return;
  try {
    if (savepoint_) {
      connection_.ExecSQLParams(Statement("ROLLBACK TO"), {});
      connection_.ExecSQLParams(Statement("RELEASE"), {});
    } else if (connection_.InTransaction()) {
      connection_.RollbackTransaction();
    }
  } catch (...) {
    // The engine may have ended the transaction itself (a full disk, an I/O error): nothing is left to end.
  }
}

void DaoTransaction::Commit() {
  if (savepoint_) {
    connection_.ExecSQLParams(Statement("RELEASE"), {});
  } else {
    connection_.CommitTransaction();
  }
  done_ = true;
}

}  // namespace carravel
