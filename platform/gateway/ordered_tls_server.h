#pragma once
// cpp-httplib's TLS server keeps a request's headers sorted by name. This one serves its connections
// itself (TLS handshake, keep-alive) and has the library parse each request as before, but notes the
// request's header lines as they arrived, so that the simulator can hand on the client's order.

#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

namespace gateway {

class OrderedTlsServer : public httplib::SSLServer {
public:
  using httplib::SSLServer::SSLServer;

  using HeaderLines = std::vector<std::pair<std::string, std::string>>;
  // The header lines (name, value without the blanks around it) of the request that this thread is
  // serving, in the order the client wrote them, an empty value kept.
  static const HeaderLines& CurrentHeaders();

private:
  bool process_and_close_socket(socket_t sock) override;
  // Waits for the next request's first bytes: false when the keep-alive time passes or the server stops.
  bool AwaitRequest(SSL* ssl, socket_t sock) const;
};

}  // namespace gateway
