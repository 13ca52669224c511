/*
 * Fills the host's client database from a scenario before the views use it. The host's companies
 * are loaded from every scenario; the database is touched only when there is a "clientDatabase"
 * member. Then the file is created from the template, the host's connection is fetched, and the
 * company and operator rows are replaced. The small readers at the top treat a missing member as
 * empty and throw when one has the wrong type.
 */
#include "client_scenario.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/client_database.h"
#include "rtl/exception.h"

namespace m7host {

namespace {

using nlohmann::json;

// Only a missing member gives the empty text; an explicit null is not a string and throws.
std::string Text(const json& object, const char* key) {
  auto member = object.find(key);
  if (member == object.end()) return "";
  if (!member->is_string()) throw rtl::Exception(std::string("clientDatabase: \"") + key + "\" is not a text");
  return member->get<std::string>();
}

bool Flag(const json& object, const char* key) {
  auto member = object.find(key);
  if (member == object.end()) return false;
  if (!member->is_boolean()) throw rtl::Exception(std::string("clientDatabase: \"") + key + "\" is not true or false");
  return member->get<bool>();
}

// Returns a reference into the scenario, or to a shared null that outlives the call when the
// member is missing. Callers test is_null for that case; a null written in the scenario throws as
// the wrong type.
const json& Member(const json& object, const char* key, bool array) {
  static const json none;
  auto member = object.find(key);
  if (member == object.end()) return none;
  if (array ? !member->is_array() : !member->is_object()) {
    throw rtl::Exception(std::string("clientDatabase: \"") + key + (array ? "\" is not a list" : "\" is not an object"));
  }
  return *member;
}

// The company's members and the columns of KJYWRXXB they fill; a missing member stores an empty text.
constexpr std::pair<const char*, const char*> kCompanyColumns[] = {
    {"djxh", "DJXH"},         {"nsrsbh", "KJYWRBM"},         {"nsrmc", "KJYWRMC"},
    {"bz", "BZ"},             {"zgswjg", "ZGSWJG"},          {"zgswjgmc", "ZGSWJGMC"},
    {"zgswskfjmc", "ZGSWSKFJMC"}, {"kzztdjlxmc", "KZZTDJLXMC"}, {"jfrlx", "JFRLX"},
};

// Columns and marks grow together from kCompanyColumns: after two rows they are "DJXH, KJYWRBM"
// and "?, ?". StoreCompanies adds its values by walking the same table, which keeps each value
// under its column.
std::string CompanyInsert() {
  std::string columns;
  std::string marks;
  for (const auto& [member, column] : kCompanyColumns) {
    columns += std::string(columns.empty() ? "" : ", ") + column;
    marks += marks.empty() ? "?" : ", ?";
  }
  return "insert into KJYWRXXB (" + columns + ") values (" + marks + ")";
}

// Both tables are emptied before the null check, so a clientDatabase without companies leaves the
// client with none.
void StoreCompanies(host::IDBMechanism& db, const json& companies) {
  db.ExecSQL("delete from KJYWRXXB");
  db.ExecSQL("delete from sb_dwcbjgxxb");
  if (companies.is_null()) return;
  for (const json& company : companies) {
    if (!company.is_object()) throw rtl::Exception("clientDatabase: a company is not an object");
    // Kept for the unit rows below, which are tied to their company by this number.
    const std::string djxh = Text(company, "djxh");
    host::SqlParams values;
    for (const auto& [member, column] : kCompanyColumns) values.Add(Text(company, member));
    db.ExecSQLParams(CompanyInsert(), values);
    const json& units = Member(company, "dwbh", true);
    if (units.is_null()) continue;
    for (const json& unit : units) {
      if (!unit.is_string()) throw rtl::Exception("clientDatabase: a unit number is not a text");
      db.ExecSQLParams("insert into sb_dwcbjgxxb (djxh, dwsbbm) values (?, ?)", {djxh, unit.get<std::string>()});
    }
  }
}

// Unlike the companies, a missing operator leaves the table's rows as they are.
void StoreOperator(host::HostApplication& application, host::IDBMechanism& db, const json& operatorRecord) {
  if (operatorRecord.is_null()) return;
  host::HostServices& services = application.Services();
  std::string digest;
  const std::string password = Text(operatorRecord, "password");
  // An empty password is not digested; its row gets an empty text in MM.
  if (!password.empty()) services.platform->PasswordDigest(password, digest);
  db.ExecSQL("delete from CZYXXB");
  db.ExecSQLParams("insert into CZYXXB (MM, SFQY, SFJZMM) values (?, ?, ?)",
                   {digest, services.baseFuncs->BoolToInt(Flag(operatorRecord, "enabled")),
                    services.baseFuncs->BoolToInt(Flag(operatorRecord, "remembered"))});
}

}  // namespace

void SeedClientDatabase(host::HostApplication& application, const json& scenario) {
  // Runs before the early return, so a scenario without a clientDatabase still sets the host's
  // companies.
  application.Services().platform->LoadHostCompanies(scenario);
  auto client = scenario.find("clientDatabase");
  if (client == scenario.end()) return;
  if (!client->is_object()) throw rtl::Exception("clientDatabase is not an object");
  const host::HostConfig& config = application.Config();
  const std::string folder = config.SubAppFolder(config.subAppCode);
  // The file has to be in place before the connection is asked for below. The folder and file name
  // are joined without a separator, so appFolder must end with one.
  host::CreateClientDatabase(config.appFolder + "Data_template.db", host::ClientDatabaseFile(folder),
                             config.databaseKey);
  rtl::ComPtr<host::IDBMechanism> db;
  application.Services().platform->GetDBMechanism(application.Services().platform->ConnectionName(), db);
  // Checked here because both store functions take the connection by reference.
  if (db == nullptr) throw rtl::Exception("clientDatabase: the host has no database connection");
  StoreCompanies(*db, Member(*client, "companies", true));
  StoreOperator(application, *db, Member(*client, "operator", false));
}

}  // namespace m7host
