#include "host/statement_cache.h"

#include "host/db_mechanism_intf.h"
#include "host/sqlcipher_api.h"

namespace host {

namespace {

bool OnlySeparators(std::string_view text) { return text.find_first_not_of(" \t\r\n;") == std::string_view::npos; }

}  // namespace

StatementCache::Lease& StatementCache::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    Return();
    cache_ = std::exchange(other.cache_, nullptr);
    entry_ = other.entry_;
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

void StatementCache::Lease::Return() {
  if (cache_ != nullptr) {
    cache_->Give(entry_);
  } else {
    sqlite3_finalize(statement_);
  }
  cache_ = nullptr;
  statement_ = nullptr;
}

StatementCache::Lease StatementCache::Prepare(std::string_view sql, std::string_view& rest, bool mayKeep) {
  auto found = mayKeep ? byText_.find(sql) : byText_.end();
  if (found != byText_.end() && !found->second->lent) {
    Entries::iterator entry = found->second;
    entries_.splice(entries_.begin(), entries_, entry);
    entry->lent = true;
    rest = {};
    return Lease(this, entry, entry->statement);
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK) {
    throw EDatabaseError("SQL error in \"" + std::string(sql) + "\": " + sqlite3_errmsg(db_));
  }
  rest = std::string_view(tail, static_cast<size_t>(sql.data() + sql.size() - tail));
  if (statement == nullptr || !mayKeep || capacity_ == 0 || found != byText_.end() || !OnlySeparators(rest)) {
    return Lease(nullptr, {}, statement);
  }
  rest = {};
  entries_.push_front({std::string(sql), statement, true});
  byText_.emplace(entries_.front().sql, entries_.begin());
  EvictBeyondCapacity();
  return Lease(this, entries_.begin(), statement);
}

void StatementCache::Give(Entries::iterator entry) {
  // Reset answers the last step's error again; that error was reported when it happened.
  sqlite3_reset(entry->statement);
  sqlite3_clear_bindings(entry->statement);
  entry->lent = false;
  EvictBeyondCapacity();
}

void StatementCache::EvictBeyondCapacity() {
  auto entry = entries_.end();
  while (byText_.size() > capacity_ && entry != entries_.begin()) {
    --entry;
    if (entry->lent) continue;
    sqlite3_finalize(entry->statement);
    byText_.erase(entry->sql);
    entry = entries_.erase(entry);
  }
}

void StatementCache::Clear() {
  for (Entry& entry : entries_) sqlite3_finalize(entry.statement);
  byText_.clear();
  entries_.clear();
}

}  // namespace host
