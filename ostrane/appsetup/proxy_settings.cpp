/*
 * Chooses the proxy for a package download and prepares an HTTP client that uses it.
 * GetProxySettings collects six values from the settings file or the browser and writes them into
 * a parameter text; CreateHttpClient reads them back from that text and applies them to its
 * client. The parameter names are the only link between the two, so a renamed one must change in
 * both.
 */
#include "ostrane/appsetup/proxy_settings.h"

#include "common/param_text.h"
#include "ostrane/appsetup/http_client.h"
#include "ostrane/appsetup/ie_proxy.h"
#include "ostrane/appsetup/proxy_password.h"
#include "rtl/format.h"
#include "rtl/ini_file.h"
#include "rtl/number_text.h"
#include "win/path.h"
#include "win/windows_directory.h"

namespace ostrane::appsetup {

namespace {

constexpr char kProxySection[] = "PortalNetWork";
// The portal site whose browser proxy package downloads use.
constexpr char kPortalUrl[] = "http://www.kavrin.com.cn/";

// The defaults mean no proxy and equal those ReadSettingsFile uses for missing entries.
struct ProxyValues {
  std::string enable = "0", server, port = "0", user, password, mode = "0";
};

ProxyValues ReadSettingsFile(const std::string& settingsFile, const std::string& passwordKey) {
  const rtl::IniFile file(settingsFile);
  ProxyValues values;
  values.enable = file.ReadString(kProxySection, "ProxyEnable", "0");
  values.server = file.ReadString(kProxySection, "ProxyServer", "");
  values.port = file.ReadString(kProxySection, "ProxyPort", "0");
  values.user = file.ReadString(kProxySection, "ProxyUser", "");
  // Deciphered whether or not the proxy is on, so a damaged password raises even with ProxyEnable
  // "0".
  values.password = DecipherProxyPassword(file.ReadString(kProxySection, "ProxyPassword", ""), passwordKey);
  values.mode = file.ReadString(kProxySection, "ProxyMode", "0");
  return values;
}

}  // namespace

std::string ProxySettingsFile() {
  // Only the drive letter is taken: "C:\Windows" leads to "C:\Kavrin\common\proxy.ini".
  const std::string windows = win::GetWindowsDirectory();
  return win::ResolvePath(windows.substr(0, 1) + ":\\Kavrin\\common\\proxy.ini");
}

void GetProxySettings(std::string& params, const std::string& settingsFile, const std::string& passwordKey) {
  const bool fileExists = win::FileExists(settingsFile);
  ProxyValues values = fileExists ? ReadSettingsFile(settingsFile, passwordKey) : ProxyValues();
  // Only the exact text "0" sends an existing file's settings to the browser lookup; with another
  // value the file's settings stand, though CreateHttpClient uses a proxy only for "1".
  if (!fileExists || values.enable == "0") {
    std::string host, port, bypass;
    bool autoDetected = false;
    const uint32_t result = GetIEProxy(kPortalUrl, host, port, autoDetected, bypass);
    // Server and port are replaced even when the browser names no proxy; enable is then still "0",
    // so CreateHttpClient does not use them.
    values.server = host;
    values.port = port;
    if (result == 0 && !host.empty()) {
      values.enable = "1";
      values.user.clear();
      values.password.clear();  // the browser gives none
      values.mode = "0";
    }
  }
  params = common::SetLinkParamValue(params, "ProxyEnable", values.enable);
  params = common::SetLinkParamValue(params, "ProxyServer", values.server);
  params = common::SetLinkParamValue(params, "ProxyPort", values.port);
  params = common::SetLinkParamValue(params, "ProxyUser", values.user);
  params = common::SetLinkParamValue(params, "ProxyPassword", values.password);
  params = common::SetLinkParamValue(params, "ProxyMode", values.mode);
}

rtl::ComPtr<IHttpClient> CreateHttpClient(const std::string& settingsFile, const std::string& passwordKey) {
  std::string params;
  GetProxySettings(params, settingsFile, passwordKey);
  // The settings below go to the clone, not to the shared client.
  rtl::ComPtr<IHttpClient> client = GetHttpClient()->Clone();
  client->SetResumeEnabled(true);
  client->SetTimeout(25000);
  client->SetBufferSize(THttpClient::kDefaultBufferSize);
  if (common::GetLinkParamValue(params, "ProxyEnable") != "1") return client;
  client->SetAccessType(2);
  // 80 applies when the port text is not a number; a "0" stays 0.
  const int port = rtl::StrToIntDef(common::GetLinkParamValue(params, "ProxyPort"), 80);
  const int mode = rtl::StrToIntDef(common::GetLinkParamValue(params, "ProxyMode"), 0);
  // Mode 1 with server "proxy" and port 1080 gives "SOCKS=proxy:1080"; modes other than 1 and 2
  // give "HTTP=proxy:1080".
  const std::string pattern = mode == 1 || mode == 2 ? "SOCKS=%s:%d" : "HTTP=%s:%d";
  client->SetProxyServer(rtl::Format(pattern, {common::GetLinkParamValue(params, "ProxyServer"), port}));
  client->SetProxyUser(common::GetLinkParamValue(params, "ProxyUser"));
  client->SetProxyPassword(common::GetLinkParamValue(params, "ProxyPassword"));
  return client;
}

}  // namespace ostrane::appsetup
