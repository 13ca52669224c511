#pragma once
// The pieces of the WinINet request path that do not need the HTTP object: the URL split into host, port,
// object path and request flags, and the header block in the order the gateway gets it.

#include <cstdint>
#include <string>
#include <vector>

namespace carravel {

struct WinInetTarget {
  std::string host;
  int32_t port = 80;
  std::string path;  // "/" when the URL has none
  uint32_t flags = 0;
};

// "https://" (any case) gives port 443 and a secure request; anything else loses its first seven
// characters and gives port 80. A ":" in the host names the port (80 when it is not a number).
WinInetTarget SplitWinInetUrl(const std::string& url);

// The block of header lines joined by CR LF (no line break after the last) from the gateway request's
// lines: no Cookie line, "ip: " with the IP text, the Host line with hostAndPort.
std::string WinInetHeaderBlock(const std::vector<std::string>& gatewayLines, const std::string& ip,
                               const std::string& hostAndPort);

}  // namespace carravel
