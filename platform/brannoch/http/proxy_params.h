#pragma once
// The HTTP proxy of a client: used when ProxyServer is not empty.

#include <string>

namespace brannoch {

class TIdProxyConnectionInfo {
public:
  std::string ProxyServer;
  int ProxyPort = 0;
  std::string ProxyUsername;
  std::string ProxyPassword;
  bool BasicAuthentication = false;

  void Clear() { *this = TIdProxyConnectionInfo(); }
};

}  // namespace brannoch
