// Requests through SOCKS 4, SOCKS 5 and HTTP proxies reach the gateway with the proxies' credentials.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "brannoch/http/id_exceptions.h"
#include "brannoch/http/id_http.h"
#include "gateway_fixture.h"
#include "loopback_peer.h"

namespace brannoch_test {
namespace {

using brannoch::TSocksVersion;
using ::testing::HasSubstr;

using ProxyTest = GatewayTest;

TEST_F(ProxyTest, SocksProxiesTunnelToTheGateway) {
  struct Case {
    TSocksVersion version;
    brannoch::TSocksAuthentication authentication;
    const char* seen;
  };
  // What the proxy must have seen differs although all three cases set the same name and password.
  // SOCKS 5 sends them only when Authentication asks for it, and SOCKS 4 has a field for the user
  // but none for a password.
  for (const Case& c : {Case{TSocksVersion::svSocks5, brannoch::TSocksAuthentication::saUsernamePassword, "alice:pw"},
                        Case{TSocksVersion::svSocks5, brannoch::TSocksAuthentication::saNoAuthentication, ""},
                        Case{TSocksVersion::svSocks4, brannoch::TSocksAuthentication::saNoAuthentication, "alice"}}) {
    SCOPED_TRACE(c.seen);
    peer::ProxyLog log;
    // 0 and 90 are the replies by which SOCKS 5 and SOCKS 4 grant a request.
    peer::Server proxy(c.version == TSocksVersion::svSocks5 ? peer::Socks5(server.Port(), 0, log)
                                                            : peer::Socks4(server.Port(), 90, log));
    auto handler = TrustingHandler(server.CaFile());
    handler->TransparentProxy = std::make_shared<brannoch::TIdSocksInfo>();
    handler->TransparentProxy->Version = c.version;
    handler->TransparentProxy->Host = "127.0.0.1";
    handler->TransparentProxy->Port = proxy.Port();
    handler->TransparentProxy->Username = "alice";
    handler->TransparentProxy->Password = "pw";
    handler->TransparentProxy->Authentication = c.authentication;
    brannoch::TIdHTTP viaProxy;
    viaProxy.SetIOHandler(handler);
    EXPECT_EQ(viaProxy.Get(server.Url("/text")), "203.0.113.7\r\n");
    EXPECT_EQ(log.Get(), c.seen);
    // The gateway could also be reached directly, and the case without authentication logs
    // nothing, so this count is what proves that the request used the proxy.
    EXPECT_EQ(proxy.Connections(), 1);
  }
}

// The client is the fixture's, with its TLS handler still set, so this also shows that an HTTP
// proxy and the test authority work together.
TEST_F(ProxyTest, AnHttpProxyTunnelsWithBasicAuthentication) {
  peer::ProxyLog log;
  peer::Server proxy(peer::HttpConnect(server.Port(), log));
  client->ProxyParams().ProxyServer = "127.0.0.1";
  client->ProxyParams().ProxyPort = proxy.Port();
  client->ProxyParams().ProxyUsername = "proxy";
  client->ProxyParams().ProxyPassword = "secret";
  client->ProxyParams().BasicAuthentication = true;
  EXPECT_EQ(client->Get(server.Url("/text")), "203.0.113.7\r\n");
  // Holds the request head the proxy received. It must name the gateway's host and port, since the
  // TLS connection to the gateway runs inside the tunnel.
  std::string head = log.Get();
  EXPECT_THAT(head, HasSubstr("CONNECT 127.0.0.1:" + std::to_string(server.Port()) + " HTTP/1.1\r\n"));
  EXPECT_THAT(head, HasSubstr("\r\nProxy-Authorization: Basic cHJveHk6c2VjcmV0\r\n"));  // "proxy:secret"
}

TEST_F(ProxyTest, AProxyThatRefusesTheTunnelRaisesAProtocolErrorWithItsStatus) {
  peer::Recorded recorded;
  // This peer gives the same answer to whatever it receives and never opens a tunnel. The zero
  // length ends the answer at its headers, so the client has no body to wait for.
  peer::Server proxy(peer::Answer(recorded, "HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n"));
  client->ProxyParams().ProxyServer = "127.0.0.1";
  client->ProxyParams().ProxyPort = proxy.Port();
  try {
    client->Get(server.Url("/text"));
    FAIL() << "a refused tunnel raises";
  } catch (const brannoch::EIdHTTPProtocolException& e) {
    // Code and text are the proxy's own, reported through the same exception class as an error
    // status from the gateway, so callers need no separate handling.
    EXPECT_EQ(e.ErrorCode(), 407);
    EXPECT_STREQ(e.what(), "HTTP/1.1 407 Proxy Authentication Required");
  }
}

}  // namespace
}  // namespace brannoch_test
