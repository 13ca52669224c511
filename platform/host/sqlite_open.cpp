#include "host/sqlite_open.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "host/db_mechanism_intf.h"

namespace host {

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
  if (result == SQLITE_OK) result = sqlite3_busy_timeout(db, kBusyWaitMs);
  if (result == SQLITE_OK) result = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  // The key is only tried by the first read.
  if (result == SQLITE_OK) result = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    std::string message = db != nullptr ? sqlite3_errmsg(db) : "unknown error";
    sqlite3_close(db);
    throw fail(message);
  }
  return db;
}

}  // namespace host
