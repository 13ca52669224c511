/*
 * Runs SQL on one keyed SQLite handle and turns engine errors into EDatabaseError. A call takes
 * the recursive lock, leases a compiled statement from the cache, binds its values, steps it and
 * copies out what it answers before the lease ends. An authorizer installed on the handle counts
 * compilations, which tells ColumnsOf when a kept column set may be stale, and refuses transaction
 * statements on demand. Table facts are kept beside this and dropped when the schema version
 * moves.
 */
#include "host/sqlite_connection.h"

#include <algorithm>
#include <set>
#include <utility>

#include "host/sqlcipher_api.h"
#include "host/sqlite_open.h"

namespace host {

namespace {

// sqlite3_errmsg describes the latest call on the handle, so this must come before any other call
// on db.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw EDatabaseError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "unknown error"));
}

// A statement of the connection's cache, given back when it goes out of scope.
class Statement {
public:
  // The first statement of text; rest receives what follows it. A statement compiled afresh (a remainder
  // of a longer text, or any while transaction statements are refused) is not kept.
  Statement(sqlite3* db, StatementCache& cache, std::string_view text, std::string_view& rest, bool afresh = false)
      : db_(db), lease_(cache.Prepare(text, rest, !afresh)) {}

  sqlite3_stmt* Get() const { return lease_.Get(); }
  bool Empty() const { return Get() == nullptr; }  // only blanks or comments were prepared

  void Bind(const SqlParams& params);
  void Bind(const SqliteConnection::BoundValues& values);
  // true while a row is current.
  bool Step() {
    int result = sqlite3_step(Get());
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(db_, "SQL error");
  }

private:
  void BindValue(int index, const SqlValue& value);

  sqlite3* db_;
  StatementCache::Lease lease_;
};

// index counts from 1, as SQLite numbers its parameters.
void Statement::BindValue(int index, const SqlValue& value) {
  int result = SQLITE_OK;
  switch (value.GetKind()) {
    case SqlValue::Kind::Null: result = sqlite3_bind_null(Get(), index); break;
    case SqlValue::Kind::Integer: result = sqlite3_bind_int64(Get(), index, value.Integer()); break;
    case SqlValue::Kind::Float: result = sqlite3_bind_double(Get(), index, value.Float()); break;
    case SqlValue::Kind::Text:
      // The values outlive the statement's run, and the cache clears the bindings when it is given back.
      result = sqlite3_bind_text(Get(), index, value.Text().data(), static_cast<int>(value.Text().size()),
                                 SQLITE_STATIC);
      break;
  }
  if (result != SQLITE_OK) Fail(db_, "Cannot bind SQL parameter " + std::to_string(index));
}

// The first match wins. A name set twice is still caught: Bind counts it once among the names used
// but twice among the values given, and throws.
const SqlValue* FindNamed(const SqlParams& params, std::string_view name) {
  for (const auto& named : params.NamedValues()) {
    if (named.name == name) return &named.value;
  }
  return nullptr;
}

// Walks every parameter index up to the highest one. For "?, :n, ?" the third index takes the
// second positional value, as named places do not use one up. For "?, ?3, ?" the indexes run to 4:
// the gap at 2 has no name and takes the second value, "?3" the third and the last "?" the fourth.
void Statement::Bind(const SqlParams& params) {
  sqlite3_stmt* stmt = Get();
  int count = sqlite3_bind_parameter_count(stmt);
  size_t nextPositional = 0;
  std::set<std::string_view> namesUsed;
  for (int index = 1; index <= count; ++index) {
    const char* rawName = sqlite3_bind_parameter_name(stmt, index);
    std::string_view name = rawName != nullptr ? rawName : "";
    const SqlValue* value = nullptr;
    if (name.empty() || name.front() == '?') {
      // "?" takes the next value; "?NNN" is numbered, and so is every "?" that follows it.
      size_t position = name.empty() ? nextPositional : static_cast<size_t>(index - 1);
      nextPositional = position + 1;
      if (position < params.Positional().size()) value = &params.Positional()[position];
    } else {
      value = FindNamed(params, name.substr(1));
      namesUsed.insert(name.substr(1));
    }
    if (value == nullptr) {
      throw EDatabaseError("No value given for SQL parameter " +
                           (name.empty() ? std::to_string(index) : std::string(name)));
    }
    BindValue(index, *value);
  }
  // Left-over values are an error too. The set holds each name once, so ":a" and "@a" in one
  // statement share a single named value.
  if (nextPositional < params.Positional().size() || namesUsed.size() < params.NamedValues().size()) {
    throw EDatabaseError("More SQL parameter values given than the statement has places for");
  }
}

// Both counts are compared before anything is bound, so a mismatch leaves the statement untouched.
// The pointers in values must stay valid until the statement has run, since texts are bound
// without a copy.
void Statement::Bind(const SqliteConnection::BoundValues& values) {
  int count = sqlite3_bind_parameter_count(Get());
  if (static_cast<size_t>(count) < values.size()) {
    throw EDatabaseError("More SQL parameter values given than the statement has places for");
  }
  if (static_cast<size_t>(count) > values.size()) {
    throw EDatabaseError("No value given for SQL parameter " + std::to_string(values.size() + 1));
  }
  for (size_t index = 0; index < values.size(); ++index) BindValue(static_cast<int>(index) + 1, *values[index]);
}

SqlValue ColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return sqlite3_column_int64(stmt, column);
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    default: {
      // Text and blobs alike: their bytes.
      const void* bytes = sqlite3_column_blob(stmt, column);
      // The size is asked for after the pointer, the order SQLite documents for reading a column's
      // bytes.
      int size = sqlite3_column_bytes(stmt, column);
      return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
    }
  }
}

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Takes a null as "", just as TextOrEmpty stores it, and compares without building a string.
bool HoldsText(const std::string& kept, const char* text) { return kept == (text != nullptr ? text : ""); }

// Table and origin are empty for a column that is an expression, such as count(*).
std::vector<ColumnInfo> ColumnsAnswered(sqlite3_stmt* stmt) {
  std::vector<ColumnInfo> columns;
  int count = sqlite3_column_count(stmt);
  for (int column = 0; column < count; ++column) {
    columns.push_back({TextOrEmpty(sqlite3_column_name(stmt, column)),
                       TextOrEmpty(sqlite3_column_table_name(stmt, column)),
                       TextOrEmpty(sqlite3_column_origin_name(stmt, column))});
  }
  return columns;
}

// Compares name, table and origin in place, so an unchanged statement costs no new ColumnSet.
bool AnswersColumns(sqlite3_stmt* stmt, const ColumnSet& columns) {
  if (static_cast<size_t>(sqlite3_column_count(stmt)) != columns.Size()) return false;
  for (size_t index = 0; index < columns.Size(); ++index) {
    int column = static_cast<int>(index);
    if (!HoldsText(columns[index].name, sqlite3_column_name(stmt, column)) ||
        !HoldsText(columns[index].table, sqlite3_column_table_name(stmt, column)) ||
        !HoldsText(columns[index].origin, sqlite3_column_origin_name(stmt, column))) {
      return false;
    }
  }
  return true;
}

// Appends to row without clearing it.
void ReadColumns(sqlite3_stmt* stmt, std::vector<SqlValue>& row) {
  int columns = sqlite3_column_count(stmt);
  row.reserve(static_cast<size_t>(columns));
  for (int column = 0; column < columns; ++column) row.push_back(ColumnValue(stmt, column));
}

// SQLITE_TRANSACTION stands for BEGIN, COMMIT and ROLLBACK, SQLITE_SAVEPOINT for SAVEPOINT,
// RELEASE and ROLLBACK TO.
bool IsTransactionAction(int action) {
  return action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT || action == SQLITE_ATTACH ||
         action == SQLITE_DETACH;
}

// The engine asks the authorizer about what every statement it compiles does, its own recompilations
// after a schema change included: while the count stays, no statement's columns can have changed, and
// no statement was made anew at the address of one given up.
template <class State>
int Authorize(void* state, int action, const char*, const char*, const char*, const char*) {
  auto& authorizer = *static_cast<State*>(state);
  // The engine calls once per action, so one statement can raise the count several times. Only
  // whether the count has moved carries meaning, not by how much.
  ++authorizer.compilations;
  return authorizer.refuseTransactionStatements && IsTransactionAction(action) ? SQLITE_DENY : SQLITE_OK;
}

// Blanks and semicolons are settled without the engine. Other text is compiled outside the cache:
// SQLite answers OK with a null statement when it finds only comments, and text that does not
// compile raises the error here.
bool OnlyBlanksOrComments(sqlite3* db, std::string_view text) {
  if (text.find_first_not_of(" \t\r\n;") == std::string_view::npos) return true;
  sqlite3_stmt* probe = nullptr;
  if (sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &probe, nullptr) != SQLITE_OK) {
    Fail(db, "SQL error in \"" + std::string(text) + "\"");
  }
  sqlite3_finalize(probe);
  return probe == nullptr;
}

}  // namespace

// For example, a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// The constructor is private, so std::make_shared could not call it.
std::shared_ptr<SqliteConnection> SqliteConnection::Open(const std::string& path, const std::string& key) {
  return std::shared_ptr<SqliteConnection>(new SqliteConnection(OpenKeyedDatabase(path, key), path));
}

SqliteConnection::SqliteConnection(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), statements_(db, kCachedStatements) {
  // The engine keeps this address for the life of the handle, so the connection must not move in
  // memory; its copy operations are deleted.
  sqlite3_set_authorizer(db_, Authorize<AuthorizerState>, &authorizer_);
}

SqliteConnection::~SqliteConnection() {
  // sqlite3_close refuses a handle that still has statements, so the cached ones and the schema
  // statement are finalized first.
  statements_.Clear();
  sqlite3_finalize(schemaVersion_);
  sqlite3_close(db_);
}

// Each pass compiles the first statement of rest and moves rest past it, until nothing or only
// comments remain. Statements that ran before a failing one keep their effect unless a transaction
// is rolled back.
int SqliteConnection::Execute(const std::string& sql, const SqlParams& params) {
  std::lock_guard lock(mutex_);
  std::string_view rest = sql;
  bool withParams = !params.Positional().empty() || !params.NamedValues().empty();
  int changes = 0;
  bool remainder = false;
  do {
    Statement statement(db_, statements_, rest, rest, remainder || Refusing());
    remainder = true;
    if (statement.Empty()) break;
    // Checked before the first step, so a rejected text has changed nothing.
    if (withParams && !OnlyBlanksOrComments(db_, rest)) {
      throw EDatabaseError("A statement with parameters must stand alone: \"" + sql + "\"");
    }
    statement.Bind(params);
    // Rows are stepped over and dropped, so a statement that answers rows still runs to its end.
    while (statement.Step()) {
    }
    // Replaced on each pass, not summed: an UPDATE of 3 rows followed by one of 2 answers 2.
    changes = sqlite3_changes(db_);
  } while (!rest.empty());
  lastChanges_ = changes;
  return changes;
}

// Runs the first statement of sql and copies all its rows, so the result stays usable after the
// statement is given back.
QueryResult SqliteConnection::Query(const std::string& sql, const SqlParams& params) {
  std::lock_guard lock(mutex_);
  std::string_view rest;
  Statement statement(db_, statements_, sql, rest, Refusing());
  if (statement.Empty()) throw EDatabaseError("No statement in \"" + sql + "\"");
  statement.Bind(params);
  QueryResult result;
  sqlite3_stmt* stmt = statement.Get();
  // The columns are read after the first step: a kept statement is compiled again there when the
  // schema changed since, and "*" may stand for other columns then.
  bool more = statement.Step();
  result.columns = ColumnsOf(stmt);
  for (; more; more = statement.Step()) ReadColumns(stmt, result.rows.emplace_back());
  lastChanges_ = sqlite3_changes(db_);
  return result;
}

int SqliteConnection::ExecuteBound(const std::string& sql, const BoundValues& values) {
  std::lock_guard lock(mutex_);
  std::string_view rest;
  Statement statement(db_, statements_, sql, rest, Refusing());
  statement.Bind(values);
  while (statement.Step()) {
  }
  lastChanges_ = sqlite3_changes(db_);
  return lastChanges_;
}

// Steps once, so later rows are not read; row is left as it was when nothing is found.
bool SqliteConnection::ReadRow(const std::string& sql, const BoundValues& values, std::vector<SqlValue>& row) {
  std::lock_guard lock(mutex_);
  std::string_view rest;
  Statement statement(db_, statements_, sql, rest, Refusing());
  statement.Bind(values);
  bool found = statement.Step();
  if (found) ReadColumns(statement.Get(), row);
  lastChanges_ = sqlite3_changes(db_);
  return found;
}

// Keyed by statement address. With an unmoved count the kept set is returned at once; with a moved
// one it is compared and, if equal, marked as checked again. Otherwise a new set replaces it,
// while results handed out earlier keep the old one through their shared pointer.
std::shared_ptr<const ColumnSet> SqliteConnection::ColumnsOf(sqlite3_stmt* stmt) {
  KeptColumns& kept = columnSets_[stmt];
  if (kept.columns && (kept.checkedAt == authorizer_.compilations || AnswersColumns(stmt, *kept.columns))) {
    kept.checkedAt = authorizer_.compilations;
    return kept.columns;
  }
  // A statement given up may leave its entry behind for another one at the same address.
  if (columnSets_.size() > 2 * kCachedStatements) {
    // With 64 cached statements this happens at the 129th entry. Clearing ends the life of the
    // entry kept refers to, so the map is indexed anew.
    columnSets_.clear();
    return (columnSets_[stmt] = {std::make_shared<const ColumnSet>(ColumnsAnswered(stmt)),
                                 authorizer_.compilations})
        .columns;
  }
  kept = {std::make_shared<const ColumnSet>(ColumnsAnswered(stmt)), authorizer_.compilations};
  return kept.columns;
}

int64_t SqliteConnection::LastInsertRowId() {
  std::lock_guard lock(mutex_);
  return sqlite3_last_insert_rowid(db_);
}

int SqliteConnection::Changes() {
  std::lock_guard lock(mutex_);
  return lastChanges_;
}

std::vector<std::string> SqliteConnection::PrimaryKey(const std::string& table) {
  std::lock_guard lock(mutex_);
  return FactsOf(table).primaryKey;
}

bool SqliteConnection::HasRowId(const std::string& table) {
  std::lock_guard lock(mutex_);
  return FactsOf(table).hasRowId;
}

// The caller holds the lock. The reference lasts until a schema change clears the map, so the
// public methods return copies of what they read from it.
const SqliteConnection::TableFacts& SqliteConnection::FactsOf(const std::string& table) {
  int64_t schema = SchemaVersion();
  if (schema != factsSchema_) {
    tables_.clear();
    factsSchema_ = schema;
  }
  auto found = tables_.find(table);
  if (found == tables_.end()) found = tables_.emplace(table, LookUpFacts(table)).first;
  return found->second;
}

// For a table (a, b) with PRIMARY KEY (b, a), the rows give a position 2 and b position 1, and
// sorting puts b first. An unknown table yields no key and no rowid, not an error.
SqliteConnection::TableFacts SqliteConnection::LookUpFacts(const std::string& table) {
  TableFacts facts;
  QueryResult info = Query("PRAGMA table_info(" + QuoteIdentifier(table) + ")");
  // Columns: cid, name, type, notnull, dflt_value, pk (1-based position in the key, 0 when not in it).
  std::vector<std::pair<int64_t, std::string>> keyColumns;
  for (const auto& row : info.rows) {
    if (row[5].GetKind() == SqlValue::Kind::Integer && row[5].Integer() > 0) {
      keyColumns.emplace_back(row[5].Integer(), row[1].Text());
    }
  }
  std::sort(keyColumns.begin(), keyColumns.end());
  for (auto& [position, name] : keyColumns) facts.primaryKey.push_back(std::move(name));

  // Compiled but not run: a table made WITHOUT ROWID has no such column, so compiling fails and
  // hasRowId is false.
  std::string probe = "SELECT rowid FROM " + QuoteIdentifier(table) + " LIMIT 0";
  sqlite3_stmt* stmt = nullptr;
  facts.hasRowId = sqlite3_prepare_v2(db_, probe.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
  sqlite3_finalize(stmt);
  return facts;
}

// Changes with every change of the schema, by this connection or another one.
int64_t SqliteConnection::SchemaVersion() {
  if (schemaVersion_ == nullptr &&
      sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &schemaVersion_, nullptr) != SQLITE_OK) {
    Fail(db_, "Cannot read the schema version");
  }
  int result = sqlite3_step(schemaVersion_);
  int64_t version = result == SQLITE_ROW ? sqlite3_column_int64(schemaVersion_, 0) : -1;
  // The value is read before the reset, which ends the row. Resetting on failure as well closes
  // the statement's read and makes it ready for the next call.
  sqlite3_reset(schemaVersion_);
  if (result != SQLITE_ROW) Fail(db_, "Cannot read the schema version");
  return version;
}

// The lock covers this call, not the whole transaction: another thread's statements on this
// connection join the transaction unless the caller holds Lock() throughout.
void SqliteConnection::Begin() {
  std::lock_guard lock(mutex_);
  if (InTransaction()) throw EDatabaseError("A transaction is already active");
  RunOwnTransactionStatement("BEGIN");
}

void SqliteConnection::Commit() {
  std::lock_guard lock(mutex_);
  if (!InTransaction()) throw EDatabaseError("No transaction is active");
  RunOwnTransactionStatement("COMMIT");
}

void SqliteConnection::Rollback() {
  std::lock_guard lock(mutex_);
  if (!InTransaction()) throw EDatabaseError("No transaction is active");
  RunOwnTransactionStatement("ROLLBACK");
}

bool SqliteConnection::InTransaction() {
  std::lock_guard lock(mutex_);
  // Autocommit is also off after a SAVEPOINT outside a transaction, and on again when the engine
  // itself rolls back after a severe error; Commit then throws.
  return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::RefuseTransactionStatements(bool refuse) {
  std::lock_guard lock(mutex_);
  authorizer_.refuseTransactionStatements = refuse;
}

// Lifts the refusal just for this statement and restores it on both ways out. The caller must hold
// the lock, or another thread's transaction statement could pass in between.
void SqliteConnection::RunOwnTransactionStatement(const char* sql) {
  const bool refusing = std::exchange(authorizer_.refuseTransactionStatements, false);
  try {
    Execute(sql);
  } catch (...) {
    authorizer_.refuseTransactionStatements = refusing;
    throw;
  }
  authorizer_.refuseTransactionStatements = refusing;
}

}  // namespace host
