// Failures of the client, each raised as its kind with the texts callers tell them apart by, and TLS
// verified whatever the handler's verify settings say.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <typeinfo>

#include "brannoch/http/id_exceptions.h"
#include "brannoch/http/id_http.h"
#include "gateway_fixture.h"
#include "loopback_peer.h"
#include "rtl/memory_stream.h"
#include "rtl/tests/reason_text.h"
#include "rtl/tests/real_time.h"

namespace brannoch_test {
namespace {

using brannoch::TIdHTTP;
using ::testing::StartsWith;
using rtl::testing::OursThenAReason;

// Runs call, which must raise E; returns the message.
template <typename E>
std::string RaisedBy(const std::function<void()>& call) {
  // The handler for E stands first, since the std::exception one would otherwise catch it.
  // Catching by reference also accepts classes derived from E. A wrong exception, or none, records
  // a failure and returns an empty string, so the caller's comparison of the text fails as well.
  try {
    call();
  } catch (const E& e) {
    return e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "raised " << typeid(e).name() << ": " << e.what();
    return {};
  }
  ADD_FAILURE() << "nothing raised";
  return {};
}

using FailuresTest = GatewayTest;

// Both routes answer in full, so what is tested is how the client turns a status of 400 or more
// into an exception: the status line becomes what(), and the body goes to ErrorMessage().
TEST_F(FailuresTest, AnErrorStatusRaisesAProtocolErrorWithItsCodeAndBody) {
  for (auto [path, code, line, body] : {std::tuple{"/missing", 404, "HTTP/1.1 404 Not Found", "no such page"},
                                        std::tuple{"/unauthorized", 401, "HTTP/1.1 401 Unauthorized", "who are you"}}) {
    rtl::MemoryStream answer;
    try {
      client->Get(server.Url(path), answer);
      // Records the failure without leaving the test, so the checks after the try block and the
      // second path still run.
      ADD_FAILURE() << path << " raised nothing";
    } catch (const brannoch::EIdHTTPProtocolException& e) {
      EXPECT_EQ(e.ErrorCode(), code);
      EXPECT_STREQ(e.what(), line);
      EXPECT_EQ(e.ErrorMessage(), body);
    }
    EXPECT_EQ(answer.Size(), 0) << "an error's body does not reach the caller's stream";
    // Response is filled even though the call raised.
    EXPECT_EQ(client->ResponseCode(), code);
  }
  // The connection stays usable.
  EXPECT_EQ(client->Get(server.Url("/text")), "203.0.113.7\r\n");
}

TEST_F(FailuresTest, AServerThatClosesEarlyOrStallsRaisesItsKind) {
  EXPECT_EQ(RaisedBy<brannoch::EIdConnClosedGracefully>([&] { client->Get(server.Url("/dropped")); }),
            "Connection Closed Gracefully.");
  // Shortened only for the stalled answer and raised again below, so that the recovery request has
  // ample time.
  client->ReadTimeout = 300;
  EXPECT_EQ(RaisedBy<brannoch::EIdReadTimeout>([&] { client->Get(server.Url("/slow")); }), "Read timed out.");
  // A connection that timed out must not be kept: the late answer could be read as the reply to
  // the next request.
  EXPECT_FALSE(client->Connected());
  client->ReadTimeout = 30000;
  EXPECT_EQ(client->Get(server.Url("/text")), "203.0.113.7\r\n") << "the client recovers";
}

// One client goes through all the failures, so each of them must leave it usable for the next. The
// peers live in blocks of their own and are gone before the following case starts.
TEST(PlainFailuresTest, EachNetworkFailureRaisesItsKindWithItsText) {
  TIdHTTP client;
  client.ReadTimeout = 30000;
  {
    peer::Server closing(peer::CloseWithoutAnswer());
    EXPECT_EQ(RaisedBy<brannoch::EIdConnClosedGracefully>([&] { client.Get(closing.Url("/")); }),
              "Connection Closed Gracefully.");
  }
  {
    peer::Server stalling(peer::Stall());
    // Covers both calls to the stalling peer. It is restored before the resetting one, so that a
    // slow machine does not turn the reset into a time-out.
    client.ReadTimeout = 300;
    EXPECT_EQ(RaisedBy<brannoch::EIdReadTimeout>([&] { client.Get(stalling.Url("/")); }), "Read timed out.");
    // A stalled TLS hand-shake is part of making the connection.
    std::string tls = "https://127.0.0.1:" + std::to_string(stalling.Port()) + "/";
    // The peer accepts the TCP connection but never answers the hand-shake, hence the connect
    // error rather than the read error above. ConnectTimeout is still 0, so these 300 ms are the
    // only limit the test sets.
    EXPECT_EQ(RaisedBy<brannoch::EIdConnectTimeout>([&] { client.Get(tls); }), "Connect timed out.");
    client.ReadTimeout = 30000;
  }
  {
    peer::Server resetting(peer::ResetAfterRequest());
    std::string message = RaisedBy<brannoch::EIdSocketError>([&] { client.Get(resetting.Url("/")); });
    // The number is the Winsock code for a reset connection, expected here although the test
    // itself uses POSIX sockets. The refused connection below follows the same pattern with 10061.
    EXPECT_EQ(message, "Socket Error # 10054\r\nConnection reset by peer.");
  }
  // Opening a listener and closing it at once yields a port on which nothing listens any more, so
  // a connection to it is refused.
  int closedPort = 0;
  ::close(peer::Listen(1, closedPort));
  EXPECT_EQ(RaisedBy<brannoch::EIdCouldNotConnect>(
                [&] { client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/"); }),
            "Socket Error # 10061\r\nConnection refused.");
}

// Every read time-out sees a kilobyte of this reply (1100 bytes every 2 s), yet at about half a kilobyte a
// second the whole body would take 80 s: the request ends by its deadline (its read time-out plus a second
// a kilobyte, some 7 s), and the server sees the client hang up before the body is through. Without the
// deadline the body would come whole and nothing would be raised.
TEST(PlainFailuresTest, AReplyThatDripsSlowerThanAKilobyteASecondEndsWithReadTimedOut) {
  constexpr size_t kBodyBytes = 40 * 1100;
  // Declared before the server that writes to it, so that it is destroyed after it.
  peer::DripLog drip;
  peer::Server dripping(peer::Drip(kBodyBytes, 1100, 2000, &drip));
  TIdHTTP client;
  // Longer than the 2 s between pieces, so every 3 s window sees at least one piece of 1100 bytes,
  // more than a kilobyte. The stall check therefore stays quiet and only the overall deadline can
  // end the request.
  client.ReadTimeout = 3000;
  EXPECT_EQ(RaisedBy<brannoch::EIdReadTimeout>([&] { client.Get(dripping.Url("/")); }), "Read timed out.");
  // An assertion that stops the test, because the two checks below mean something only once the
  // peer has finished.
  ASSERT_TRUE(drip.AwaitEnd(rtl::testing::kHangGuard)) << "the client still holds the connection";
  EXPECT_TRUE(drip.HungUp());
  EXPECT_LT(drip.Sent(), kBodyBytes);
}

TEST(PlainFailuresTest, AServerThatNeverAcceptsRaisesConnectTimedOut) {
  // A listener whose queue is full drops further connection attempts unanswered.
  int port = 0;
  // With a backlog of 0 a single waiting connection is enough to fill the queue; the filler is
  // that connection and is never accepted.
  int listener = peer::Listen(0, port);
  int filler = peer::ConnectTo(port);
  // Without the filler the client's own connection would be queued and succeed, and the test would
  // no longer exercise the connect time-out.
  ASSERT_GE(filler, 0);
  TIdHTTP client;
  client.ConnectTimeout = 300;
  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  EXPECT_EQ(RaisedBy<brannoch::EIdConnectTimeout>([&] { client.Get(url); }), "Connect timed out.");
  ::close(filler);
  ::close(listener);
}

TEST(PlainFailuresTest, AnInvalidUrlFailsAtOnce) {
  TIdHTTP client;
  int statusEvents = 0;
  // The counter is installed before the first URL and never reset, so the check after the loop
  // covers all six.
  client.OnStatus = [&](TIdHTTP&, brannoch::TIdStatus, const std::string&) { ++statusEvents; };
  // In order: an unclosed IPv6 bracket, an empty one, a scheme other than http or https, an empty
  // host, no scheme at all, and a port that is not a number.
  for (const char* url : {"https://[::1/x", "https://[]/x", "ftp://127.0.0.1/x", "https:///x",
                          "not a url", "http://127.0.0.1:port/"}) {
    SCOPED_TRACE(url);
    EXPECT_THAT(RaisedBy<brannoch::EIdException>([&] { client.Get(url); }), StartsWith("Invalid URL."));
  }
  EXPECT_EQ(statusEvents, 0) << "no connection was tried";
}

TEST(SocksFailuresTest, ARefusingSocksServerRaisesItsKind) {
  struct Case {
    brannoch::TSocksVersion version;
    unsigned char reply;
    // The expected exception class is a template argument of RaisedBy and cannot be stored as a
    // value, so each case carries a function that names it.
    std::function<std::string(TIdHTTP&)> raise;
    const char* text;
  };
  // Names under .example are reserved and belong to no real host, so the SOCKS 5 cases can get the
  // proxy's reply only if the name is left for the proxy to resolve. A SOCKS 4 request carries an
  // IPv4 address, which is why that case uses a literal one.
  const std::string url = "http://gateway.example/";
  const std::vector<Case> cases = {
      {brannoch::TSocksVersion::svSocks5, 5,
       [&](TIdHTTP& c) { return RaisedBy<brannoch::EIdSocksServerConnectionRefusedError>([&] { c.Get(url); }); },
       "Connection refused."},
      {brannoch::TSocksVersion::svSocks5, 8,
       [&](TIdHTTP& c) { return RaisedBy<brannoch::EIdSocksServerAddressError>([&] { c.Get(url); }); },
       "Address type not supported."},
      {brannoch::TSocksVersion::svSocks5, 1,
       [&](TIdHTTP& c) { return RaisedBy<brannoch::EIdSocksError>([&] { c.Get(url); }); },
       "General SOCKS server failure."},
      {brannoch::TSocksVersion::svSocks4, 91,
       [&](TIdHTTP& c) { return RaisedBy<brannoch::EIdSocksError>([&] { c.Get("http://127.0.0.1:9/"); }); },
       "Request rejected or failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Outlives the proxy that is given it, being declared first.
    peer::ProxyLog log;
    // The target port is 0 because every reply in the table is a refusal and nothing is forwarded.
    peer::Server proxy(c.version == brannoch::TSocksVersion::svSocks5 ? peer::Socks5(0, c.reply, log)
                                                                      : peer::Socks4(0, c.reply, log));
    TIdHTTP client;
    auto handler = std::make_shared<brannoch::TIdIOHandlerSocket>();
    handler->TransparentProxy = std::make_shared<brannoch::TIdSocksInfo>();
    handler->TransparentProxy->Version = c.version;
    handler->TransparentProxy->Host = "127.0.0.1";
    handler->TransparentProxy->Port = proxy.Port();
    client.SetIOHandler(handler);
    EXPECT_EQ(c.raise(client), c.text);
  }
}

// TLS is verified against the configured roots, whatever the handler's method and verify bits say.
class TlsVerificationTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.Routes().Add("GET", "/text", gateway::TextRoute("secret"));
    server.Start();
    wrongName.Routes().Add("GET", "/text", gateway::TextRoute("secret"));
    wrongName.Start();
    // Needs no routes: only its CA file is used, as an authority that did not sign the other
    // servers' certificates.
    stranger.Start();
  }

  // A client that asks for no verification at all.
  std::string GetLax(const std::string& url, const std::string& rootFile) {
    // Sets the loosest options the handler has and still expects EIdOSSLConnectError. The returned
    // message lets the caller check the wording.
    TIdHTTP client;
    auto handler = TrustingHandler(rootFile);
    handler->SSLOptions.VerifyMode = 0;
    handler->SSLOptions.Method = brannoch::TIdSSLVersion::sslvSSLv23;
    client.SetIOHandler(handler);
    client.ReadTimeout = 30000;
    return RaisedBy<brannoch::EIdOSSLConnectError>([&] { client.Get(url); });
  }

  gateway::GatewayServer server;
  // Its certificate is issued for gateway.example, which is not the host in the URL the test
  // requests.
  gateway::GatewayServer wrongName{gateway::GatewayOptions{{"gateway.example"}}};
  gateway::GatewayServer stranger;
};

// The reason after the original client library's words is TLS's own, as its version puts it.
TEST_F(TlsVerificationTest, AnUnknownAuthorityOrAWrongHostNameIsRefused) {
  EXPECT_THAT(GetLax(server.Url("/text"), stranger.CaFile()), OursThenAReason("Error connecting with SSL.\r\n"));
  EXPECT_THAT(GetLax(server.Url("/text"), ""), StartsWith("Error connecting with SSL.\r\n"))
      << "the system's roots do not know the test authority";
  // The authority is the right one here, so the host name is the only thing left to refuse.
  EXPECT_THAT(GetLax(wrongName.Url("/text"), wrongName.CaFile()), OursThenAReason("Error connecting with SSL.\r\n"));
  EXPECT_THAT(GetLax(server.Url("/text"), server.CaFile() + ".missing"), StartsWith("Error connecting with SSL."))
      << "a missing root file is an error, not a fall-back";

  // The counterpart to the refusals: the same server and route answer once authority and name both
  // match, so the errors above come from verification and not from a broken server.
  TIdHTTP client;  // the right authority and name
  client.SetIOHandler(TrustingHandler(server.CaFile()));
  EXPECT_EQ(client.Get(server.Url("/text")), "secret");
}

TEST(ClientCertificateTest, AServerAskingForACertificateGetsTheConfiguredOne) {
  // The second option makes the server ask its clients for a certificate.
  gateway::GatewayServer server{gateway::GatewayOptions{{"127.0.0.1"}, true}};
  server.Routes().Add("GET", "/text", gateway::TextRoute("secret"));
  server.Start();
  std::string certificate, key;
  server.IssueClientCertificate("company", "key password", certificate, key);
  // The process id keeps test runs that share a temporary folder apart.
  std::string folder = ::testing::TempDir() + "client_cert_" + std::to_string(getpid());
  ASSERT_EQ(system(("mkdir -p " + folder).c_str()), 0);
  std::ofstream(folder + "/cert.pem") << certificate;
  std::ofstream(folder + "/key.pem") << key;

  // Each call builds a new client, so no connection opened with the right certificate can be
  // reused by the calls that must fail.
  auto get = [&](const std::string& certFile, const std::string& password) {
    TIdHTTP client;
    auto handler = TrustingHandler(server.CaFile());
    handler->SSLOptions.CertFile = certFile;
    handler->SSLOptions.KeyFile = certFile.empty() ? "" : folder + "/key.pem";
    // The key is encrypted, so the certificate can be used only if this callback supplies the
    // matching password.
    handler->OnGetPassword = [password](std::string& asked) { asked = password; };
    client.SetIOHandler(handler);
    client.ReadTimeout = 30000;
    return client.Get(server.Url("/text"));
  };
  EXPECT_EQ(get(folder + "/cert.pem", "key password"), "secret");
  // Without one the server's alert is read, unless its reset of the connection overtakes it.
  EXPECT_THAT(RaisedBy<brannoch::EIdException>([&] { get("", ""); }),
              AnyOf(StartsWith("Error connecting with SSL.\r\n"), "Socket Error # 10054\r\nConnection reset by peer."));
  // With a wrong password the key cannot be loaded. That fails on the client's own side, so there
  // is no race with the server's reset and a single class is expected.
  EXPECT_THAT(RaisedBy<brannoch::EIdOSSLConnectError>([&] { get(folder + "/cert.pem", "wrong"); }),
              StartsWith("Error connecting with SSL.\r\n"));
  ASSERT_EQ(system(("rm -rf " + folder).c_str()), 0);
}

}  // namespace
}  // namespace brannoch_test
