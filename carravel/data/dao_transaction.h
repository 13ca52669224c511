#pragma once
// The writes of one data-access operation as one unit on the host's connection. When no transaction is
// open it begins a write transaction (BEGIN IMMEDIATE: the writer's lock is taken before the first
// read, so a check and the write that depends on it are one step for every process); when its caller
// already holds one (the group editor keeps one open while the user edits) it sets a savepoint inside
// it instead. Either way it ends only what it began: a failure never rolls back the caller's work.
// An operation that writes with one statement joins the caller's transaction without a savepoint: the
// engine makes a statement atomic by itself, and a savepoint would copy every page it touches into the
// encrypted statement journal, row by row.

#include "host/db_mechanism_intf.h"

namespace carravel {

class DaoTransaction {
public:
  enum class Writes { kSeveralStatements, kOneStatement };

  explicit DaoTransaction(host::IDBMechanism& connection, Writes writes = Writes::kSeveralStatements);
  // Rolls back what it began unless Commit ran; never raises (the failure being handled is the one to
  // report).
  ~DaoTransaction();
  DaoTransaction(const DaoTransaction&) = delete;
  DaoTransaction& operator=(const DaoTransaction&) = delete;

  // Commits the transaction, or releases the savepoint into the caller's transaction.
  void Commit();

private:
  enum class Scope { kOwnTransaction, kSavepoint, kCallersTransaction };
  static Scope ScopeFor(host::IDBMechanism& connection, Writes writes);

  host::IDBMechanism& connection_;
  Scope scope_;
  bool done_ = false;
};

}  // namespace carravel
