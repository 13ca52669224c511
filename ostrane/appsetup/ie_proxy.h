#pragma once
// The current user's browser proxy through WinHTTP, loaded by name: the explicit proxy of the browser
// settings, or an automatic lookup when the settings ask for one.

#include <cstdint>
#include <string>

#include "win/types.h"

namespace ostrane::appsetup {

struct TProxyInfo {
  std::string Proxy;
  std::string Bypass;
  bool AutoDetected = false;
};

// "winhttp.dll" and its seven calls; available only when the library and all seven were found.
class TWinHttpAPI {
public:
  TWinHttpAPI();
  ~TWinHttpAPI();
  TWinHttpAPI(const TWinHttpAPI&) = delete;
  TWinHttpAPI& operator=(const TWinHttpAPI&) = delete;

  bool Available() const { return available_; }
  // 0 or a system error code.
  uint32_t GetIEProxyForUrl(const std::string& url, TProxyInfo& info);

private:
  struct Calls;
  win::HMODULE library_ = 0;
  Calls* calls_ = nullptr;
  bool available_ = false;
};

TWinHttpAPI& GetWinHttpAPI();

uint32_t GetIEProxyForUrl(const std::string& url, TProxyInfo& info);
// The proxy split into host and port ("80" when the text has no ":"; the port ends before its first "/").
uint32_t GetIEProxy(const std::string& url, std::string& host, std::string& port, bool& autoDetected,
                    std::string& bypass);

}  // namespace ostrane::appsetup
