#pragma once
// The internet handle and the connection of one request, opened from the client's settings and closed
// together, whatever the outcome.

#include <cstdint>
#include <string>

#include "win/wininet.h"

namespace ostrane::appsetup {

struct TURLParts;

// The client's settings that open a connection: access type 0 direct, 1 the system's configuration, 2 the
// proxy list; timeout in ms, 0 leaves the system's.
struct InternetSettings {
  std::string agent;
  uint8_t accessType = 1;
  uint32_t timeout = 60000;
  std::string proxyServer;
  std::string proxyUser;
  std::string proxyPassword;
};

class InternetConnection {
public:
  InternetConnection() = default;
  ~InternetConnection() { Close(); }
  InternetConnection(const InternetConnection&) = delete;
  InternetConnection& operator=(const InternetConnection&) = delete;

  // Opens the handles for the (encoded) URL; false with the failure's text in error. On success
  // ObjectPath is the URL's path and extra information, "/" when it has no path.
  bool Open(const std::string& url, const InternetSettings& settings, std::string& error);
  void Close();

  win::HINTERNET Connection() const { return connection_; }
  bool Secure() const { return secure_; }
  const std::string& ObjectPath() const { return objectPath_; }

private:
  bool OpenSession(const InternetSettings& settings, TURLParts& parts, std::string& error);

  win::HINTERNET session_ = 0;
  win::HINTERNET connection_ = 0;
  bool secure_ = false;
  std::string objectPath_;
};

// URL splitting with WinINet's room for each part; false when the URL does not split.
bool CrackUrlParts(const std::string& url, TURLParts& parts);

}  // namespace ostrane::appsetup
