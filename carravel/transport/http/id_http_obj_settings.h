#pragma once
// The settings of the HTTP object as its getters and setters read and write them. They reach the engine
// only when the object sets it up (id_http_obj_init.cpp).

#include <cstdint>
#include <string>

#include "carravel/transport/gateway_body.h"
#include "common/intf/http_client_intf.h"

namespace carravel {

struct HttpSettings {
  bool failIfNoPeerCert = false;
  bool proxyEnabled = false;
  bool verifyPeer = false;
  bool useSSL = false;
  bool verifyClientOnce = false;
  int32_t port = 80;
  int32_t proxyPort = 8080;
  int32_t timeout = 120;  // seconds
  int32_t verifyDepth = 2;
  std::string responseText;
  uint8_t proxyKind = common::http_proxy_kind::kHttp;
  int32_t userValue = 0;
  uint8_t sslMethod = 0;
  std::string password;
  std::string host;
  std::string certFile;
  std::string proxyUser;
  std::string tempFolder;
  std::string url;
  std::string userText;
  std::string userName;
  std::string proxyHost;
  std::string rootCertFile;
  std::string keyFile;
  std::string proxyPassword;
  int32_t responseCode = 0;
  bool deleteTempFiles = true;
  bool resume = false;
  std::string downloadFile;
  std::string sequenceId;
  std::string lastSequenceId;
  BodyCoding coding;
  std::string extraText;
  common::THttpWorkNotify onWork;
};

// The defaults that ResetSettings restores; Timeout, ResponseCode, DownloadFile, the sequence ids and
// ExtraText keep their values. TempFolder becomes defaultTempFolder, RootCertFile defaultRootCertFile.
void ResetHttpSettings(HttpSettings& settings, const std::string& defaultTempFolder,
                       const std::string& defaultRootCertFile);

// The trusted roots the settings file names ([Gateway] RootCertFile), a relative name taken from folder;
// "" (the system's roots) when none is named.
std::string ConfiguredRootCertFile(const std::string& settingsFile, const std::string& folder);

// The plug-in folder + "TEMP\HTTPTEMP\", made (user-only) when missing.
std::string DefaultHttpTempFolder();

}  // namespace carravel
