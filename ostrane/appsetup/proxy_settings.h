#pragma once
// The proxy of package downloads: the settings file of the maker's client programs first, the current
// user's browser proxy when the file is missing or turns the proxy off; and the client for one download.

#include <cstdint>
#include <string>

#include "ostrane/appsetup/http_client_intf.h"

namespace ostrane::appsetup {

// "<system drive>\Kavrin\common\proxy.ini" as a path of this machine.
std::string ProxySettingsFile();

// Sets "ProxyEnable", "ProxyServer", "ProxyPort", "ProxyUser", "ProxyPassword" (deciphered) and
// "ProxyMode" in the parameter text. Raises when the stored password cannot be deciphered.
void GetProxySettings(std::string& params, const std::string& settingsFile, const std::string& passwordKey);

// A clone of the shared client with resume on, 25000 ms and a 131072-byte buffer, behind the proxy
// when one is on. Raises as GetProxySettings does.
rtl::ComPtr<IHttpClient> CreateHttpClient(const std::string& settingsFile, const std::string& passwordKey);

}  // namespace ostrane::appsetup
