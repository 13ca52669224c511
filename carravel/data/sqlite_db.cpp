/*
 * Opens the current company's keyed database file on demand and answers each query with a cursor
 * over it. A query first compares the current company with the one opened last and reuses the
 * handle while they match. Handle and cursors share ownership, so switching companies does not cut
 * off a cursor still being read. Exceptions end here as an error message and an empty cursor.
 */
#include "carravel/data/sqlite_db.h"

#include "carravel/core/carravel_accessors.h"
#include "carravel/data/company_database.h"
#include "carravel/data/sqlcipher_api.h"
#include "carravel/data/sqlite_cursor.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "host/company_file.h"
#include "host/sqlite_open.h"
#include "host/tarvex/tarvex.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kSqliteDbClassName[] = "TSQLiteDbImpl";

}  // namespace

const host::ServiceClassRef kSQLiteDbImplClass =
    host::MakeServiceClass<TSQLiteDbImpl, common::ISQLiteDb>(kSqliteDbClassName);

const common::BusinessPropertyTableBase& TSQLiteDbImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TSQLiteDbImpl> table(kSqliteDbClassName, TBusinessObject::Table());
  return table;
}

std::string CompanyDatabaseFile(const std::string& djxh) {
  std::string subApp;
  GetCurSubAppCode(&subApp);
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(subApp, folder);
  return host::CompanyDatabaseFile(folder, djxh);
}

bool TSQLiteDbImpl::OpenCurrentCompany() {
  std::string djxh = GetIKjywrInfo()->GetDjxh();
  if (djxh != djxh_) db_.reset();  // cursors still open keep the old file until they go
  // Recorded before the file is opened: after a failed open the handle stays null, so the next
  // query for the same company tries again.
  djxh_ = djxh;
  if (db_ != nullptr) return true;
  if (djxh.empty()) return false;  // no company, so no file
  std::string path = CompanyDatabaseFile(djxh);
  if (!win::FileExists(path)) return false;
  try {
    // The deleter runs when the last owner, this object or a cursor, lets go.
    db_.reset(host::OpenKeyedDatabase(path, CompanyDatabaseKey()), sqlite3_close_v2);
  } catch (const std::exception& error) {
    SetErrorMsg(error.what());
    common::LogError("[getSQLiteDatabase: TSQLiteDatabase]异常：" + std::string(error.what()));
  }
  return db_ != nullptr;
}

void TSQLiteDbImpl::Query(const std::string& sql, rtl::ComPtr<common::ISQLiteCursor>& cursor) {
  // Cleared first, so every early return or failure below leaves the caller with a null cursor,
  // not the previous result.
  cursor.Reset();
  try {
    if (!OpenCurrentCompany()) return;
    cursor = rtl::MakeCom<TSQLiteCursor>(db_, sql);
  } catch (const std::exception& error) {
    SetErrorMsg(error.what());
  }
}

}  // namespace carravel
