/*
 * Creates a client's encrypted database with the table structure of a template, copying no rows.
 * CreateClientDatabase checks its inputs, has CopyClientSchema run the template's own SQL in a
 * working file, and calls Publish last, so an error on the way throws before anything is
 * published.
 */
#include "host/client_database.h"

#include <filesystem>
#include <memory>

#include "host/db_mechanism_intf.h"
#include "host/sqlcipher_api.h"
#include "rtl/private_file_builder.h"
#include "win/path.h"

namespace host {

namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

void Check(sqlite3* db, int result, const std::string& what) {
  if (result != SQLITE_OK) throw EDatabaseError("Cannot create the client database: " + what + ": " + sqlite3_errmsg(db));
}

std::string ClientTableList() {
  std::string list;
  // Builds 'a', 'b' for an IN list; the names go in unescaped, so none may contain a quote.
  for (const std::string& table : kClientTables) list += (list.empty() ? "'" : ", '") + table + "'";
  return list;
}

void CopyClientSchema(const std::string& templateFile, const std::string& target, const std::string& key) {
  sqlite3* raw = nullptr;
  int opened = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when opening fails, so it gets its owner before the
  // result is checked.
  Database db(raw);
  Check(db.get(), opened, "open");
  // SQLCipher needs the key before anything reads or writes the database.
  Check(db.get(), sqlite3_key(db.get(), key.data(), static_cast<int>(key.size())), "key");
  sqlite3_stmt* attach = nullptr;
  Check(db.get(), sqlite3_prepare_v2(db.get(), "ATTACH DATABASE ? AS tpl KEY ''", -1, &attach, nullptr), "attach");
  sqlite3_bind_text(attach, 1, templateFile.c_str(), -1, SQLITE_TRANSIENT);
  const int attached = sqlite3_step(attach);
  // Finalised before the result is checked: a throw with the statement still open would make
  // sqlite3_close refuse the connection.
  sqlite3_finalize(attach);
  if (attached != SQLITE_DONE) Check(db.get(), attached, "attach the template");
  // Tables first, then their indexes; the names are our own constants.
  const std::string select = "SELECT sql FROM tpl.sqlite_master WHERE tbl_name IN (" + ClientTableList() +
                             ") AND sql IS NOT NULL ORDER BY type = 'index', rowid";
  sqlite3_stmt* rows = nullptr;
  Check(db.get(), sqlite3_prepare_v2(db.get(), select.c_str(), -1, &rows, nullptr), "read the template");
  // Collected first, because the template cannot be detached while this statement is reading it,
  // and the schema runs only after the detach.
  std::vector<std::string> statements;
  while (sqlite3_step(rows) == SQLITE_ROW) statements.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
  sqlite3_finalize(rows);
  if (statements.empty()) throw EDatabaseError("Cannot create the client database: the template has no client tables");
  Check(db.get(), sqlite3_exec(db.get(), "DETACH DATABASE tpl", nullptr, nullptr, nullptr), "detach");
  for (const std::string& sql : statements) Check(db.get(), sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr), "schema");
}

}  // namespace

std::string ClientDatabaseFile(const std::string& subAppFolder) {
  return win::ResolvePathFrom("Data\\Data_client.db", subAppFolder);
}

bool CreateClientDatabase(const std::string& templateFile, const std::string& clientFile, const std::string& key) {
  // Without a key SQLCipher would write the client's data in the clear.
  if (key.empty()) throw EDatabaseError("No database key: the client database is never written unencrypted");
  if (!std::filesystem::is_regular_file(templateFile)) throw EDatabaseError("Template database not found: " + templateFile);
  // An existing client database is left untouched; false tells the caller that nothing was
  // created.
  if (std::filesystem::exists(clientFile)) return false;
  rtl::PrivateFileBuilder building(clientFile);
  CopyClientSchema(templateFile, building.BuildingPath(), key);
  // CopyClientSchema closed its connection on return, so no handle of its own is open on the file
  // being published.
  return building.Publish();
}

}  // namespace host
