#include "carravel/data/sqlite_db.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "carravel/core/carravel_accessors.h"
#include "carravel/data/company_database.h"
#include "carravel/data/sqlite_cursor.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "host/tarvex/tarvex.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kClassName[] = "TSQLiteDbImpl";

std::shared_ptr<sqlite3> OpenKeyed(const std::string& path, const std::string& key) {
  sqlite3* raw = nullptr;
  int opened = sqlite3_open(path.c_str(), &raw);
  std::shared_ptr<sqlite3> db(raw, sqlite3_close_v2);
  auto fail = [&](const char* message) {
    throw rtl::Exception("Failed to open database \"" + path + "\" : " + (message != nullptr ? message : "unknown error"));
  };
  if (opened != SQLITE_OK) fail(raw != nullptr ? sqlite3_errmsg(raw) : nullptr);
  if (!key.empty() && sqlite3_key(raw, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
    fail(sqlite3_errmsg(raw));
  }
  // A wrong key or a damaged file shows at the first read, so read now.
  if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(sqlite3_errmsg(raw));
  }
  return db;
}

}  // namespace

const host::ServiceClassRef kSQLiteDbImplClass = host::MakeServiceClass<TSQLiteDbImpl, common::ISQLiteDb>(kClassName);

const common::BusinessPropertyTableBase& TSQLiteDbImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TSQLiteDbImpl> table(kClassName, TBusinessObject::Table());
  return table;
}

std::string CompanyDatabaseFile(const std::string& djxh) {
  std::string subApp;
  GetCurSubAppCode(&subApp);
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(subApp, folder);
  return win::ResolvePath(folder + "Data\\Data_" + djxh + ".db");
}

bool TSQLiteDbImpl::OpenCurrentCompany() {
  std::string djxh = GetIKjywrInfo()->GetDjxh();
  if (djxh != djxh_) db_.reset();  // cursors still open keep the old file until they go
  djxh_ = djxh;
  if (db_ != nullptr) return true;
  std::string path = CompanyDatabaseFile(djxh);
  if (!win::FileExists(path)) return false;
  try {
    db_ = OpenKeyed(path, CompanyDatabaseKey());
  } catch (const std::exception& error) {
    SetErrorMsg(error.what());
    common::LogError("[getSQLiteDatabase: TSQLiteDatabase]异常：" + std::string(error.what()));
  }
  return db_ != nullptr;
}

void TSQLiteDbImpl::Query(const std::string& sql, rtl::ComPtr<common::ISQLiteCursor>& cursor) {
  cursor.Reset();
  try {
    if (!OpenCurrentCompany()) return;
    cursor = rtl::MakeCom<TSQLiteCursor>(db_, sql);
  } catch (const std::exception& error) {
    SetErrorMsg(error.what());
  }
}

}  // namespace carravel
