#pragma once
// Prepared statements of one database handle kept for reuse, keyed by their SQL text, so that a
// statement run once per row is compiled once. A statement is lent out while it runs and comes back
// reset with its bindings cleared; beyond the capacity the least recently used idle one is finalised.
// The engine recompiles a kept statement by itself when the schema changes under it.

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class StatementCache {
  struct Entry {
    std::string sql;
    sqlite3_stmt* statement = nullptr;
    bool lent = false;
  };
  using Entries = std::list<Entry>;

public:
  // A statement on loan: kept ones go back to the cache, others are finalised.
  class Lease {
  public:
    Lease() = default;
    Lease(Lease&& other) noexcept { *this = std::move(other); }
    Lease& operator=(Lease&& other) noexcept;
    ~Lease() { Return(); }

    sqlite3_stmt* Get() const { return statement_; }

  private:
    friend class StatementCache;
    Lease(StatementCache* cache, Entries::iterator entry, sqlite3_stmt* statement)
        : cache_(cache), entry_(entry), statement_(statement) {}
    void Return();

    StatementCache* cache_ = nullptr;  // null for a statement of its own
    Entries::iterator entry_;
    sqlite3_stmt* statement_ = nullptr;
  };

  StatementCache(sqlite3* db, size_t capacity) : db_(db), capacity_(capacity) {}
  ~StatementCache() { Clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The first statement of sql; rest receives the text after it. A text that holds one statement
  // only is kept for the next call, unless it is the remainder of a longer text (mayKeep false); a
  // kept statement already on loan gives way to a fresh one. A statement that does not compile raises
  // EDatabaseError with the engine's message; a text of blanks or comments lends nothing (Get() is null).
  Lease Prepare(std::string_view sql, std::string_view& rest, bool mayKeep = true);

  // Finalises every kept statement; none may be on loan.
  void Clear();
  size_t Size() const { return byText_.size(); }

private:
  void Give(Entries::iterator entry);
  void EvictBeyondCapacity();

  sqlite3* db_;
  size_t capacity_;
  Entries entries_;  // most recently used first
  std::unordered_map<std::string_view, Entries::iterator> byText_;  // views of the entries' texts
};

}  // namespace host
