/*
 * Creates the current company's database file from the template when a scenario needs one and no
 * such file exists yet.
 */
#include "company_file.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "host/company_database_creation.h"

namespace m7host {

void EnsureCompanyDatabase(host::HostApplication& application, const nlohmann::json& scenario) {
  const host::HostConfig& config = application.Config();
  if (!scenario.is_object() || (!scenario.contains("refundStore") && !scenario.contains("companyGroups")) || config.djxh.empty()) return;
  const std::string file = config.DatabaseFile(config.djxh);
  // Returning here keeps the data of an earlier run from being overwritten by the template.
  if (std::filesystem::exists(file)) return;
  host::CreateCompanyDatabaseFile(config.appFolder + "Data_template.db", file, config.databaseKey);
}

}  // namespace m7host
