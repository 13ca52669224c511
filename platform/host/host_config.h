#pragma once
// Settings of the host application, read from resources/config/host.ini: the application's and
// sub-applications' codes and folders, the current company, the database key and other secrets.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/proxy_settings.h"

namespace host {

struct HostConfig {
  std::string appFolder;       // the application folder, ending in "/"
  std::string resourceFolder;  // the folder holding config/ and dict/, ending in "/"
  std::string appCode = "M7";
  std::string subAppCode = "M7";
  std::string schemeCode;
  bool offlineMode = false;
  bool hallEdition = false;
  std::string tempFolder;          // absolute, ending in "/"; empty: TempFolder() gives the default
  std::string userSettingsFolder;  // absolute, ending in "/"
  std::map<std::string, std::string> subAppFolders;  // code -> absolute folder ending in "/"
  std::map<std::string, std::string> versions;       // application code -> product version
  std::map<std::string, std::string> channelValues;  // sub-application code -> channel value
  std::string areaCode;
  bool useBaseDirForData = true;  // the company data lies under the sub-application's base folder
  std::string djxh;  // registration serial number of the current company; empty when none
  std::string nsrsbh;
  std::string nsrmc;
  std::string databaseKey;
  std::string storedTextKey;
  std::string signingKey;  // [Secrets] SigningKey; empty: nothing can be signed
  std::map<std::string, std::string> sysParams;
  std::map<std::string, std::string> serviceParams;  // [ServiceParams]: the service library's parameters
  std::optional<int32_t> defaultAnswer;  // of the UI service's questions
  std::optional<ProxySettings> proxy;    // none without a [Proxy] section

  // Where temporary files go: tempFolder, else the application folder's "Temp/". rtl::EFileError when
  // that is no absolute folder: a relative one would put company files wherever the process runs.
  std::string TempFolder() const;
  // The sub-application's folder, or "" for a code the host does not know.
  std::string SubAppFolder(const std::string& code) const;
  // The company database file of djxh in the current sub-application's folder; EDatabaseError when djxh
  // is no serial number (host/company_file.h).
  std::string DatabaseFile(const std::string& companyDjxh) const;
};

// Reads the settings file; relative folders are taken under appFolder, and the resource folder is the
// parent of the settings file's folder. A missing file or a missing database or text key raises
// rtl::EFileError / rtl::Exception naming what is missing.
HostConfig LoadHostConfig(const std::string& iniPath, const std::string& appFolder);

}  // namespace host
