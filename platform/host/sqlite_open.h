#pragma once
// Opening an existing encrypted SQLite file (SQLCipher). A missing file is an error, never created
// empty; the busy wait is in force before the first read, so a file that another process is writing
// is waited for rather than reported locked.

#include <functional>
#include <string>

struct sqlite3;

namespace host {

// How long a statement waits for another connection's lock before it fails as locked.
inline constexpr int kBusyWaitMs = 5000;

// The open handle, its key checked by a first read; the caller closes it. EDatabaseError
// "Failed to open database \"<path>\" : <reason>" when the file is missing, the key is empty or wrong,
// or the file is damaged.
sqlite3* OpenKeyedDatabase(const std::string& path, const std::string& key);

// Test seam: called in this process each time a statement of a connection opened here starts to wait for
// another connection's lock, so that a test learns that a worker is blocked instead of sleeping for it.
// nullptr (the default) calls nothing.
void SetLockWaitObserverForTesting(std::function<void()> observer);

}  // namespace host
