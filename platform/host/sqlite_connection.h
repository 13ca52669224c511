#pragma once
// One open, encrypted SQLite file (SQLCipher): statements with bound parameters, queries read into
// memory with the origin of every column, transactions. Every failure raises EDatabaseError with the
// engine's message. Calls are serialised by the connection's lock. Statements are compiled once per SQL
// text and kept (a bounded number of them) until the connection closes; what a table's key is and
// whether it has a rowid is looked up once and kept while the schema stays as it was. The columns a statement
// answers are handed out again while they stay the same: they are compared again only when a statement
// was compiled since they were last seen.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/column_set.h"
#include "host/db_mechanism_intf.h"
#include "host/sql_value.h"
#include "host/statement_cache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

struct QueryResult {
  std::shared_ptr<const ColumnSet> columns;
  std::vector<std::vector<SqlValue>> rows;
};

class SqliteConnection {
public:
  // Opens the existing file with the key and checks that the key reads it (see OpenKeyedDatabase).
  static std::shared_ptr<SqliteConnection> Open(const std::string& path, const std::string& key);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs the statement; without parameters the text may hold several statements. Answers the rows changed.
  int Execute(const std::string& sql, const SqlParams& params = {});
  QueryResult Query(const std::string& sql, const SqlParams& params = {});
  // A statement whose places are all "?", bound in order to values that are not copied.
  using BoundValues = std::vector<const SqlValue*>;
  int ExecuteBound(const std::string& sql, const BoundValues& values);
  // The first row such a statement selects, into row; false when it selects none.
  bool ReadRow(const std::string& sql, const BoundValues& values, std::vector<SqlValue>& row);
  int64_t LastInsertRowId();
  int Changes();

  // The table's primary-key columns in key order; empty for a table without a declared key.
  std::vector<std::string> PrimaryKey(const std::string& table);
  bool HasRowId(const std::string& table);

  void Begin();
  void Commit();
  void Rollback();
  bool InTransaction();
  // While on, a statement of the caller's that begins, ends or marks a transaction (BEGIN, COMMIT,
  // ROLLBACK, SAVEPOINT, RELEASE) or attaches or detaches a database is refused by the engine as it is
  // compiled; statements are then compiled afresh, as a kept one was allowed when it was compiled.
  void RefuseTransactionStatements(bool refuse);

  std::recursive_mutex& Lock() { return mutex_; }
  size_t CachedStatements() {
    std::lock_guard lock(mutex_);
    return statements_.Size();
  }
  const std::string& Path() const { return path_; }

  // How many compiled statements a connection keeps.
  static constexpr size_t kCachedStatements = 64;

private:
  struct TableFacts {
    std::vector<std::string> primaryKey;
    bool hasRowId = false;
  };

  SqliteConnection(sqlite3* db, std::string path);
  const TableFacts& FactsOf(const std::string& table);
  TableFacts LookUpFacts(const std::string& table);
  int64_t SchemaVersion();
  std::shared_ptr<const ColumnSet> ColumnsOf(sqlite3_stmt* stmt);

  std::recursive_mutex mutex_;
  sqlite3* db_;
  std::string path_;
  int lastChanges_ = 0;
  StatementCache statements_;
  sqlite3_stmt* schemaVersion_ = nullptr;  // compiled on first use
  int64_t factsSchema_ = -1;               // the schema version the kept facts were read under
  std::unordered_map<std::string, TableFacts> tables_;
  // What the engine's authorizer counts and refuses (see Authorize).
  struct AuthorizerState {
    uint64_t compilations = 0;  // statements compiled on the handle so far, recompilations included
    bool refuseTransactionStatements = false;
  };
  bool Refusing() const { return authorizer_.refuseTransactionStatements; }
  // Runs one of the connection's own transaction statements, which the refusal does not cover.
  void RunOwnTransactionStatement(const char* sql);

  AuthorizerState authorizer_;
  // The columns a statement answered last and the count of compilations when they were checked.
  struct KeptColumns {
    std::shared_ptr<const ColumnSet> columns;
    uint64_t checkedAt = 0;
  };
  // The columns each statement answered last, handed out again while they are the same.
  std::unordered_map<sqlite3_stmt*, KeptColumns> columnSets_;
};

// "name" with inner quotes doubled: an identifier that SQL cannot mistake for anything else.
std::string QuoteIdentifier(const std::string& name);

}  // namespace host
