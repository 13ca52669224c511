/*
 * Turns the settings file into a HostConfig and answers questions about its folders.
 * LoadHostConfig reads one section after another, taking defaults for optional keys and raising an
 * exception for the required ones. The HostConfig methods then work on the loaded values alone and
 * do not go back to the file.
 */
#include "host/host_config.h"

#include <filesystem>

#include "host/company_file.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "rtl/string_list.h"
#include "win/path.h"

namespace host {

namespace {

// The map is keyed by name, so a key listed twice leaves a single entry.
std::map<std::string, std::string> ReadSectionMap(const rtl::IniFile& ini, const std::string& section) {
  rtl::StringList keys;
  ini.ReadSection(section, keys);
  std::map<std::string, std::string> values;
  for (int i = 0; i < keys.Count(); ++i) {
    values[keys[i]] = ini.ReadString(section, keys[i], "");
  }
  return values;
}

// A missing key and an empty value are treated alike, since the default is empty too. The message
// names the file, section and key.
std::string RequiredValue(const rtl::IniFile& ini, const std::string& section, const std::string& key) {
  std::string value = ini.ReadString(section, key, "");
  if (value.empty()) {
    throw rtl::Exception("Host settings " + ini.FileName() + " lack [" + section + "] " + key);
  }
  return value;
}

// The result ends in a delimiter only if appFolder does in the empty case, so LoadHostConfig
// normalises config.appFolder before its first call.
std::string FolderUnder(const std::string& appFolder, const std::string& relative) {
  // An empty setting names the application folder itself.
  if (relative.empty()) return appFolder;
  return win::IncludeTrailingPathDelimiter(win::ResolvePathFrom(relative, appFolder));
}

// A section that is present but empty still gives settings, all zero, false or blank; only a
// missing section gives none.
std::optional<ProxySettings> ReadProxySettings(const rtl::IniFile& ini) {
  if (!ini.SectionExists("Proxy")) return std::nullopt;
  ProxySettings proxy;
  proxy.flag = ini.ReadInteger("Proxy", "Flag", 0);
  proxy.useProxy = ini.ReadBool("Proxy", "UseProxy", false);
  proxy.kind = ini.ReadInteger("Proxy", "Kind", 0);
  proxy.host = ini.ReadString("Proxy", "Host", "");
  proxy.port = ini.ReadInteger("Proxy", "Port", 0);
  proxy.userName = ini.ReadString("Proxy", "UserName", "");
  proxy.password = ini.ReadString("Proxy", "Password", "");
  return proxy;
}

}  // namespace

// With tempFolder empty, an appFolder of "/opt/m7/" gives "/opt/m7/Temp/", while "m7/" gives
// "m7/Temp/", which does not start with "/" and raises the error.
std::string HostConfig::TempFolder() const {
  const std::string folder = tempFolder.empty() && !appFolder.empty() ? appFolder + "Temp/" : tempFolder;
  if (folder.empty() || folder.front() != '/') {
    throw rtl::EFileError("No temporary folder: the host settings name no absolute application or temporary folder");
  }
  return win::IncludeTrailingPathDelimiter(folder);
}

std::string HostConfig::SubAppFolder(const std::string& code) const {
  auto found = subAppFolders.find(code);
  return found == subAppFolders.end() ? std::string() : found->second;
}

// When subAppCode is not in subAppFolders, the folder passed on is an empty string.
std::string HostConfig::DatabaseFile(const std::string& companyDjxh) const {
  return CompanyDatabaseFile(SubAppFolder(subAppCode), companyDjxh);
}

HostConfig LoadHostConfig(const std::string& iniPath, const std::string& appFolder) {
  if (!std::filesystem::is_regular_file(iniPath)) {
    throw rtl::EFileError("Host settings file not found: " + iniPath);
  }
  rtl::IniFile ini(iniPath);
  HostConfig config;
  config.appFolder = win::IncludeTrailingPathDelimiter(appFolder);
  // Two steps up from the file: "/opt/m7/resources/config/host.ini" gives "/opt/m7/resources/".
  // The path is made absolute first, so that a short relative one also has parents to climb.
  config.resourceFolder =
      win::IncludeTrailingPathDelimiter(std::filesystem::absolute(iniPath).parent_path().parent_path().string());
  // The field's own initial value serves as the default, so a missing key leaves "M7".
  config.appCode = ini.ReadString("Host", "AppCode", config.appCode);
  config.subAppCode = ini.ReadString("Host", "SubAppCode", config.subAppCode);
  config.schemeCode = ini.ReadString("Host", "SchemeCode", "");
  config.offlineMode = ini.ReadBool("Host", "OfflineMode", false);
  config.hallEdition = ini.ReadBool("Host", "HallEdition", false);
  config.tempFolder = FolderUnder(config.appFolder, ini.ReadString("Host", "TempFolder", "Temp\\"));
  config.userSettingsFolder =
      FolderUnder(config.appFolder, ini.ReadString("Host", "UserSettingsFolder", "AppComs\\User\\"));
  for (const auto& [code, folder] : ReadSectionMap(ini, "SubApps")) {
    config.subAppFolders[code] = FolderUnder(config.appFolder, folder);
  }
  config.versions = ReadSectionMap(ini, "Versions");
  config.areaCode = ini.ReadString("Company", "AreaCode", "");
  config.djxh = ini.ReadString("Company", "Djxh", "");
  config.nsrsbh = ini.ReadString("Company", "Nsrsbh", "");
  config.nsrmc = ini.ReadString("Company", "Nsrmc", "");
  // A missing key raises here and leaves the function, so the caller does not receive a partly
  // filled config.
  config.databaseKey = RequiredValue(ini, "Database", "Key");
  config.storedTextKey = RequiredValue(ini, "Secrets", "StoredTextKey");
  config.signingKey = ini.ReadString("Secrets", "SigningKey", "");
  config.sysParams = ReadSectionMap(ini, "SysParams");
  config.serviceParams = ReadSectionMap(ini, "ServiceParams");
  // An empty DefaultAnswer counts as not given. Without the second test it would be read as the
  // default 0 and taken for a real answer.
  if (ini.ValueExists("UI", "DefaultAnswer") && !ini.ReadString("UI", "DefaultAnswer", "").empty()) {
    config.defaultAnswer = ini.ReadInteger("UI", "DefaultAnswer", 0);
  }
  config.proxy = ReadProxySettings(ini);
  return config;
}

}  // namespace host
