/*
 * Tests built on GatewayTest each get a fresh server and client. SetUp registers the routes before
 * the server starts, then gives the client a handler whose only roots are the server's own CA
 * file. The tests compare answers with the texts and statuses set here, so a changed route needs
 * its assertions changed too.
 */
#pragma once
// A gateway simulator started in-process with the routes the client's tests use, and a client that
// trusts its test authority.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brannoch/http/id_http.h"
#include "gateway/gateway_server.h"
#include "gateway/standard_routes.h"

namespace brannoch_test {

// 2001-09-09 01:46:40 UTC
constexpr int64_t kFileTime = 1000000000;

// The alphabet three times (78 bytes) and then "A" to "V" (22 bytes), 100 in all.
inline std::string FileBytes() {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += static_cast<char>('A' + i % 26);
  return bytes;
}

inline void AddTestRoutes(gateway::RouteTable& routes) {
  routes.Add("POST", "/echo", gateway::EchoDigestRoute());
  routes.Add("PUT", "/echo", gateway::EchoDigestRoute());
  routes.Add("*", "/headers", gateway::EchoHeadersRoute());
  routes.Add("GET", "/file", gateway::FileRoute(FileBytes(), kFileTime));
  routes.Add("*", "/missing", gateway::StatusRoute(404, "no such page"));
  routes.Add("GET", "/unauthorized", gateway::StatusRoute(401, "who are you"));
  routes.Add("GET", "/moved", gateway::RedirectRoute(302, "/text"));
  // Redirects to itself, so a client that follows it can stop only at its redirect limit.
  routes.Add("GET", "/loop", gateway::RedirectRoute(302, "/loop"));
  // Status 307 keeps method and body, so the post must arrive at /echo as a post.
  routes.Add("POST", "/moved-post", gateway::RedirectRoute(307, "/echo"));
  routes.Add("GET", "/slow", gateway::SlowRoute(20000, "late"));
  routes.Add("GET", "/dropped", gateway::DroppedRoute(std::string(4000, 'x')));
  routes.Add("GET", "/text", gateway::TextRoute("203.0.113.7\r\n"));
  routes.Add("DELETE", "/text", gateway::StatusRoute(204, ""));
}

inline std::shared_ptr<brannoch::TIdSSLIOHandlerSocketOpenSSL> TrustingHandler(const std::string& caFile) {
  auto handler = std::make_shared<brannoch::TIdSSLIOHandlerSocketOpenSSL>();
  handler->SSLOptions.RootCertFile = caFile;
  return handler;
}

class GatewayTest : public ::testing::Test {
protected:
  void SetUp() override {
    AddTestRoutes(server.Routes());
    server.Start();
    client = std::make_unique<brannoch::TIdHTTP>();
    client->SetIOHandler(TrustingHandler(server.CaFile()));
    client->ReadTimeout = 30000;
    // Without this bit DoRequest would switch the client to HTTP/1.0 at the first post or put.
    client->HTTPOptions = brannoch::hoKeepOrigProtocol;
  }
  // The client is destroyed while the server still exists.
  void TearDown() override { client.reset(); }

  gateway::GatewayServer server;
  std::unique_ptr<brannoch::TIdHTTP> client;
};

}  // namespace brannoch_test
