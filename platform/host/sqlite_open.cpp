/*
 * Opens an existing database file with its key and proves the key by a first read, handing the
 * open handle to the caller, who must close it. Locks held by others are waited for with growing
 * pauses up to a fixed total.
 */
#include "host/sqlite_open.h"

#include <iterator>
#include <mutex>
#include <utility>

#include "host/db_mechanism_intf.h"
#include "host/sqlcipher_api.h"

namespace host {

namespace {

std::mutex observerMutex;
std::function<void()> lockWaitObserver;

// The observer is copied and run outside the mutex, so it may itself set another observer.
void TellLockWaitObserver() {
  std::function<void()> observer;
  {
    std::lock_guard<std::mutex> guard(observerMutex);
    observer = lockWaitObserver;
  }
  if (observer) observer();
}

// SQLite's own busy wait (sqlite3_busy_timeout's steps, kBusyWaitMs in all), with the test seam told
// when a wait begins.
int WaitForLock(void*, int count) {
  static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
  constexpr int kSteps = static_cast<int>(std::size(kDelays));
  if (count == 0) TellLockWaitObserver();
  const bool early = count < kSteps;
  int delay = early ? kDelays[count] : kDelays[kSteps - 1];
  // Time slept by the earlier calls: at count 12 it is 228 + 100 * (12 - 11) = 328 ms.
  const int waited = early ? kTotals[count] : kTotals[kSteps - 1] + delay * (count - (kSteps - 1));
  // The last pause is cut to end at the limit; after it nothing is left, and 0 makes SQLite report
  // the database as busy.
  if (waited + delay > kBusyWaitMs) delay = kBusyWaitMs - waited;
  if (delay <= 0) return 0;
  sqlite3_sleep(delay);
  return 1;
}

}  // namespace

void SetLockWaitObserverForTesting(std::function<void()> observer) {
  std::lock_guard<std::mutex> guard(observerMutex);
  lockWaitObserver = std::move(observer);
}

sqlite3* OpenKeyedDatabase(const std::string& path, const std::string& key) {
  auto fail = [&](const std::string& reason) -> EDatabaseError {
    return EDatabaseError("Failed to open database \"" + path + "\" : " + reason);
  };
  // Without a key SQLCipher would read and write the file in the clear.
  if (key.empty()) throw fail("no database key");
  sqlite3* db = nullptr;
  int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (result == SQLITE_CANTOPEN) {
    sqlite3_close(db);
    throw fail("the file does not exist or cannot be opened");
  }
  // Installed before the first read, so that read waits for locks too.
  if (result == SQLITE_OK) result = sqlite3_busy_handler(db, WaitForLock, nullptr);
  if (result == SQLITE_OK) result = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  // The key is only tried by the first read.
  if (result == SQLITE_OK) result = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    // Copied before the close, as the message belongs to the handle. SQLite can supply a handle
    // even when opening fails, so it is closed here too.
    std::string message = db != nullptr ? sqlite3_errmsg(db) : "unknown error";
    sqlite3_close(db);
    throw fail(message);
  }
  return db;
}

}  // namespace host
