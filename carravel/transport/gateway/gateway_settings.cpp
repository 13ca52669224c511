/*
 * Looks up the gateway's values in an ini file and chooses the application id that some of them
 * are stored under. The signing secret and the AES key have an entry per id, such as
 * "Secret.KHD_001", while the pass phrase and the certificate file have one entry for both.
 * AesKeyText takes the plug-in's own file, reads the stored text and has the host decode it.
 */
#include "carravel/transport/gateway/gateway_settings.h"

#include "carravel/core/module_path.h"
#include "carravel/data/company_database.h"
#include "common/service_accessors.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

std::string Read(const std::string& settingsFile, const std::string& key) {
  // A missing key reads "" without an error, so callers must test for it.
  return rtl::IniFile(settingsFile).ReadString(kGatewaySection, key, "");
}

}  // namespace

std::string GatewayAppId(const std::string& appCode) { return rtl::SameText(appCode, "M7") ? "KHD_001" : "KHD_002"; }

std::string SigningSecret(const std::string& settingsFile, const std::string& appId) {
  return Read(settingsFile, "Secret." + appId);
}

std::string StoredAesKeyText(const std::string& settingsFile, const std::string& appId) {
  return Read(settingsFile, "AesKey." + appId);
}

std::string BasicPassPhrase(const std::string& settingsFile) { return Read(settingsFile, "BasicPassPhrase"); }

std::string RootCertFile(const std::string& settingsFile) { return Read(settingsFile, "RootCertFile"); }

std::string CarravelSettingsFile() { return GetModulePath() + kCarravelSettingsFile; }

std::string AesKeyText(const std::string& appId) {
  const std::string stored = StoredAesKeyText(CarravelSettingsFile(), appId);
  if (stored.empty()) throw rtl::Exception("No AES key is set for " + appId);
  std::string text;
  common::GetIBaseFuncs()->DecodeStoredText(stored, text);
  return text;
}

}  // namespace carravel
