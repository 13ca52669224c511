#pragma once
// The tax authority's gateway simulator: an HTTPS server on 127.0.0.1 at a free port, with a test
// authority and server certificate made in memory at start. Only the authority's certificate is written
// (CaFile), for clients to trust. Requests are answered from the route table, which code extends.

#include <memory>
#include <string>
#include <vector>

#include "gateway/route_table.h"

namespace gateway {

struct GatewayOptions {
  // Names the server certificate is made for (a wrong one lets a test see host names checked).
  std::vector<std::string> certificateNames{"localhost", "127.0.0.1"};
  // Clients must show a certificate of the test authority.
  bool requireClientCertificate = false;
};

class GatewayServer {
public:
  explicit GatewayServer(GatewayOptions options = {});
  GatewayServer(const GatewayServer&) = delete;
  GatewayServer& operator=(const GatewayServer&) = delete;
  ~GatewayServer();

  RouteTable& Routes() { return routes_; }

  // Serves until Stop; raises when the server cannot be set up.
  void Start();
  // Stops serving; slow replies still waiting are cut short.
  void Stop();

  int Port() const;
  // "https://127.0.0.1:<port>" + path
  std::string Url(const std::string& path) const;
  // The authority's certificate (PEM), in a folder of the server's own; removed by the destructor.
  const std::string& CaFile() const { return caFile_; }
  // A client certificate of the test authority (PEM) and its key (PEM, encrypted with keyPassword).
  void IssueClientCertificate(const std::string& commonName, const std::string& keyPassword,
                              std::string& certificatePem, std::string& keyPem) const;

private:
  class Impl;

  RouteTable routes_;
  std::unique_ptr<Impl> impl_;
  std::string caFolder_;
  std::string caFile_;
};

}  // namespace gateway
