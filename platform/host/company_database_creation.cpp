#include "host/company_database_creation.h"

#include <filesystem>
#include <memory>

#include "host/sqlcipher_api.h"
#include "rtl/private_file_builder.h"

namespace host {

namespace {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;

[[noreturn]] void FailCreation(sqlite3* db, const std::string& what) {
  throw ECompanyDatabaseCreation(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "unknown error"));
}

// Runs one statement with text parameters bound in order, stepping it to its end.
void Run(sqlite3* db, const char* sql, std::initializer_list<std::string> texts = {}) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) FailCreation(db, sql);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  int index = 1;
  for (const std::string& text : texts) {
    sqlite3_bind_text(raw, index++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int result = SQLITE_ROW;
  while (result == SQLITE_ROW) result = sqlite3_step(raw);
  if (result != SQLITE_DONE) FailCreation(db, sql);
}

int UserVersion(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA main.user_version", -1, &raw, nullptr) != SQLITE_OK) {
    FailCreation(db, "user_version");
  }
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : 0;
}

void CopyTemplate(const std::string& templateFile, const std::string& target, const std::string& key) {
  sqlite3* raw = nullptr;
  // The attached target takes the same open flags: it is written but never created here, since the
  // file made beforehand carries the owner-only mode that SQLite then gives its journal too.
  int opened = sqlite3_open_v2(templateFile.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  DatabaseHandle db(raw);
  if (opened != SQLITE_OK) FailCreation(raw, "Cannot open the template \"" + templateFile + "\"");
  int version = UserVersion(raw);
  Run(raw, "ATTACH DATABASE ?1 AS company KEY ?2", {target, key});
  Run(raw, "SELECT sqlcipher_export('company')");
  // The version is an integer read from the template, not outside text.
  Run(raw, ("PRAGMA company.user_version = " + std::to_string(version)).c_str());
  Run(raw, "DETACH DATABASE company");
}

[[noreturn]] void FailExisting(const std::string& databaseFile) {
  throw ECompanyDatabaseCreation("The company database exists already: " + databaseFile);
}

}  // namespace

void CreateCompanyDatabaseFile(const std::string& templateFile, const std::string& databaseFile, const std::string& key) {
  namespace fs = std::filesystem;
  // Without a key SQLCipher would write the company's data in the clear.
  if (key.empty()) throw ECompanyDatabaseCreation("No database key: a company database is never written unencrypted");
  if (!fs::is_regular_file(templateFile)) throw ECompanyDatabaseCreation("Template database not found: " + templateFile);
  if (fs::exists(databaseFile)) FailExisting(databaseFile);
  try {
    // Built under a temporary name and linked to its own only when that is still free, so no half-made
    // file is ever seen and a file that another creation made first is never replaced.
    rtl::PrivateFileBuilder building(databaseFile);
    CopyTemplate(templateFile, building.BuildingPath(), key);
    if (!building.Publish()) FailExisting(databaseFile);
  } catch (const rtl::EFileError& error) {
    throw ECompanyDatabaseCreation(error.what());
  }
}

}  // namespace host
