#pragma once
// Test support: an HTTP object set up to post to the gateway simulator directly (TLS verified against
// the simulator's authority), its copies under copiesFolder.

#include <string>

#include "carravel/transport/http/id_http_obj.h"
#include "gateway/gateway_server.h"

namespace carravel::testing {

// The object's Init result.
inline bool UseSimulator(TIdHttpObj& http, const gateway::GatewayServer& server, const std::string& copiesFolder) {
  http.SetTempFolder(copiesFolder);
  http.SetUseSSL(true);
  http.SetSSLMethod(1);
  http.SetRootCertFile(server.CaFile());
  return http.Init();
}

}  // namespace carravel::testing
