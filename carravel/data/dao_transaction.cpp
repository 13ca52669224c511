/*
 * Chooses once, at construction, how a unit of writes is bounded; Commit and the destructor then
 * act on that choice. The constructor begins a transaction or a savepoint, or nothing for a single
 * statement inside the caller's transaction, and the destructor undoes what was begun unless
 * Commit finished.
 */
#include "carravel/data/dao_transaction.h"

namespace carravel {

namespace {

// Nested units can share the name: the engine takes it to mean the innermost savepoint.
constexpr char kSavepoint[] = "dao_write";

std::string Statement(const char* verb) { return std::string(verb) + " " + kSavepoint; }

}  // namespace

DaoTransaction::Scope DaoTransaction::ScopeFor(host::IDBMechanism& connection, Writes writes) {
  if (!connection.InTransaction()) return Scope::kOwnTransaction;
  return writes == Writes::kOneStatement ? Scope::kCallersTransaction : Scope::kSavepoint;
}

DaoTransaction::DaoTransaction(host::IDBMechanism& connection, Writes writes)
    : connection_(connection), scope_(ScopeFor(connection, writes)) {
  if (scope_ == Scope::kOwnTransaction) connection_.ExecSQLParams("BEGIN IMMEDIATE", {});
  if (scope_ == Scope::kSavepoint) connection_.ExecSQLParams(Statement("SAVEPOINT"), {});
}

DaoTransaction::~DaoTransaction() {
  if (done_ || scope_ == Scope::kCallersTransaction) return;
  try {
    if (scope_ == Scope::kSavepoint) {
      // ROLLBACK TO undoes the writes but leaves the savepoint standing; RELEASE then removes it.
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
  if (scope_ == Scope::kSavepoint) {
    connection_.ExecSQLParams(Statement("RELEASE"), {});
  } else if (scope_ == Scope::kOwnTransaction) {
    connection_.CommitTransaction();
  }
  // Set last, so that a commit that raises still leads to the rollback in the destructor.
  done_ = true;
}

}  // namespace carravel
