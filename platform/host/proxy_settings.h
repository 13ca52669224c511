#pragma once
// The host's proxy settings: the section [Proxy] of the host's settings file, absent when there is none.

#include <cstdint>
#include <string>

namespace host {

struct ProxySettings {
  int32_t flag = 0;
  bool useProxy = false;
  int32_t kind = 0;  // 0 HTTP, 1 SOCKS 4, 2 SOCKS 5
  std::string host;
  int32_t port = 0;
  std::string userName;
  std::string password;
};

}  // namespace host
