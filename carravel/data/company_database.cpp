/*
 * Takes the database key from an INI setting and leaves the making of a company file to the host,
 * turning the host's creation error into ECompanyDatabase so that callers need not know the host's
 * type.
 */
#include "carravel/data/company_database.h"

#include <filesystem>

#include "carravel/core/module_path.h"
#include "host/company_database_creation.h"
#include "rtl/ini_file.h"

namespace carravel {

std::string ReadCompanyDatabaseKey(const std::string& settingsFile) {
  // A folder of that name is refused as well as a missing path.
  if (!std::filesystem::is_regular_file(settingsFile)) {
    throw ECompanyDatabase("Settings file not found: " + settingsFile);
  }
  std::string key = rtl::IniFile(settingsFile).ReadString("Database", "Key", "");
  if (key.empty()) throw ECompanyDatabase(settingsFile + " has no [Database] Key");
  return key;
}

// The two parts are joined as they are, so the module path has to end with a separator.
std::string CompanyDatabaseKey() { return ReadCompanyDatabaseKey(GetModulePath() + kCarravelSettingsFile); }

void CreateCompanyDatabase(const std::string& templateFile, const std::string& databaseFile, const std::string& key) {
  try {
    host::CreateCompanyDatabaseFile(templateFile, databaseFile, key);
  } catch (const host::ECompanyDatabaseCreation& error) {
    throw ECompanyDatabase(error.what());
  }
}

}  // namespace carravel
