// The simulator checked with independent clients: the curl and openssl commands.

#include "gateway/gateway_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "gateway/standard_routes.h"

namespace {

using gateway::GatewayServer;
using ::testing::HasSubstr;

// Runs the command through the shell and returns what it wrote to standard output. Standard error
// is included only if the command itself redirects it with 2>&1. The exit status from pclose is
// dropped, and a failed popen gives an empty string, just like a command that prints nothing.
std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

// The command's exit status; -1 when it could not be run.
int ExitStatus(const std::string& command) {
  // A command ended by a signal has no exit code of its own, so it too becomes -1.
  const int status = std::system(command.c_str());
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// googletest builds a new fixture for each test, so every TEST_F gets its own server, and routes
// added in one test don't reach another.
class GatewayServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.Routes().Add("POST", "/echo", gateway::EchoDigestRoute());
    // The second argument is the modification time in seconds since 1970: 1000000000 comes back as
    // Sun, 09 Sep 2001 01:46:40 GMT in the Last-Modified check below.
    server.Routes().Add("GET", "/file", gateway::FileRoute("0123456789", 1000000000));
    server.Routes().Add("GET", "/ip", gateway::TextRoute("{\"ip\":\"203.0.113.7\"}", "application/json"));
    server.Routes().Add("GET", "/busy", gateway::StatusRoute(503, "busy"));
    server.Routes().Add("GET", "/dropped", gateway::DroppedRoute("0123456789"));
    server.Start();
  }

  // curl trusting only the test authority; -i shows the status line and headers.
  std::string Curl(const std::string& options, const std::string& path) {
    // The options go in unquoted so that one string can carry several arguments, including ones
    // with their own quotes.
    return Shell("curl -s -i --cacert " + server.CaFile() + " " + options + " '" + server.Url(path) + "' 2>&1");
  }

  GatewayServer server;
};

// With -verify_return_error the openssl client ends with a failure exactly when the check fails; its own
// words for the result are its version's.
TEST_F(GatewayServerTest, TheCertificateVerifiesForLocalhostAndTheLoopbackAddress) {
  const std::string connect = "openssl s_client -connect 127.0.0.1:" + std::to_string(server.Port()) + " -CAfile " +
                              server.CaFile() + " -verify_return_error ";
  for (std::string check : {"-verify_hostname localhost", "-verify_ip 127.0.0.1"}) {
    // The empty input makes s_client end after the handshake instead of waiting for something to
    // send.
    EXPECT_EQ(ExitStatus(connect + check + " </dev/null >/dev/null 2>&1"), 0) << check;
  }
  // Same address and authority, but a name the certificate doesn't carry: the zeros above
  // therefore depend on the name check, not just on the chain.
  EXPECT_NE(ExitStatus(connect + "-verify_hostname gateway.example </dev/null >/dev/null 2>&1"), 0);
}

TEST_F(GatewayServerTest, OnlyTheAuthorityIsWrittenReadableByItsOwnerAndRemovedAfterwards) {
  struct stat file {}, folder {};
  ASSERT_EQ(stat(server.CaFile().c_str(), &file), 0);
  // Cutting the path at its last slash leaves the folder that holds the file.
  ASSERT_EQ(stat(server.CaFile().substr(0, server.CaFile().rfind('/')).c_str(), &folder), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  // Each PEM block opens with one BEGIN line, so a count of 1 means no private key or second
  // certificate sits beside the authority.
  EXPECT_EQ(Shell("grep -c 'BEGIN' " + server.CaFile()), "1\n");
  EXPECT_THAT(Shell("openssl x509 -noout -subject -ext basicConstraints -in " + server.CaFile() + " 2>&1"),
              HasSubstr("CA:TRUE"));
  std::string path = server.CaFile();
  {
    // The inner scope destroys this server before the path is looked up again.
    GatewayServer other;
    path = other.CaFile();
  }
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(GatewayServerTest, RoutesAnswerAsScripted) {
  // SHA-256 of "abc" (FIPS 180-2, B.1).
  EXPECT_THAT(Curl("--data-binary abc", "/echo"),
              HasSubstr(R"({"sha256":"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad","size":3})"));
  // -I sends HEAD, so this also shows that a route added for GET answers HEAD.
  std::string head = Curl("-I", "/file");
  EXPECT_THAT(head, HasSubstr("HTTP/1.1 200 OK"));
  EXPECT_THAT(head, HasSubstr("Content-Length: 10"));
  EXPECT_THAT(head, HasSubstr("Last-Modified: Sun, 09 Sep 2001 01:46:40 GMT"));
  // Both ends of a byte range count: 2-4 of "0123456789" is the three bytes "234", and the 10
  // after the slash is the full size.
  std::string range = Curl("-r 2-4", "/file");
  EXPECT_THAT(range, HasSubstr("HTTP/1.1 206 Partial Content"));
  EXPECT_THAT(range, HasSubstr("Content-Range: bytes 2-4/10"));
  // Matching from the blank line to the end pins the whole body, so extra bytes before or after it
  // would fail.
  EXPECT_THAT(range, ::testing::EndsWith("\r\n\r\n234"));
  EXPECT_THAT(Curl("", "/ip"), ::testing::EndsWith("\r\n\r\n{\"ip\":\"203.0.113.7\"}"));
  EXPECT_THAT(Curl("", "/busy"), HasSubstr("HTTP/1.1 503 Service Unavailable"));
  EXPECT_THAT(Curl("", "/nowhere"), HasSubstr("HTTP/1.1 404 Not Found"));
  // curl's exit status 18: the answer ended before its announced length.
  EXPECT_EQ(Shell("curl -s -o /dev/null --cacert " + server.CaFile() + " '" + server.Url("/dropped") +
                "'; echo \" exit $?\""),
            " exit 18\n");
}

// Curl appends its own URL last, so that one belongs to the second post. --next resets the options
// of the first, which is why --cacert is given again.
TEST_F(GatewayServerTest, RequestsKeepTheirHeadersInTheClientsOrderAlsoOnAKeptConnection) {
  std::mutex mutex;
  std::vector<std::vector<std::pair<std::string, std::string>>> seen;
  server.Routes().Add("POST", "/headers", [&](const gateway::GatewayRequest& request) {
    std::lock_guard lock(mutex);
    seen.push_back(request.headers);
    return gateway::GatewayReply{};
  });
  // Two posts on one connection; "Cookie;" makes curl send "Cookie:" with no value.
  Curl("-H 'Zeta: 1' -H 'Cookie;' -H 'alpha:   two words  ' -H 'Mid: 3' --data-binary x " + server.Url("/headers") +
           " --next --cacert " + server.CaFile() + " -H 'Mid: 4' -H 'Zeta: 5' --data-binary y",
       "/headers");
  using Header = std::pair<std::string, std::string>;
  // Drops the headers curl adds itself and keeps the rest in order. The comparison is
  // case-sensitive, so "alpha" must arrive in lower case.
  auto own = [](const std::vector<Header>& headers) {
    std::vector<Header> picked;
    for (const Header& header : headers) {
      if (header.first == "Zeta" || header.first == "Cookie" || header.first == "alpha" || header.first == "Mid") {
        picked.push_back(header);
      }
    }
    return picked;
  };
  // The server's threads wrote the list under the handler's lock.
  const auto requests = [&] {
    std::lock_guard lock(mutex);
    return seen;
  }();
  // An assertion that stops the test here, because the lines below index both entries.
  ASSERT_EQ(requests.size(), 2u);
  // The blanks around "two words" are gone while the one inside stays.
  EXPECT_THAT(own(requests[0]), ::testing::ElementsAre(Header{"Zeta", "1"}, Header{"Cookie", ""},
                                                       Header{"alpha", "two words"}, Header{"Mid", "3"}));
  EXPECT_THAT(own(requests[1]), ::testing::ElementsAre(Header{"Mid", "4"}, Header{"Zeta", "5"}));
  EXPECT_EQ(requests[0].front().first, "Host");
  EXPECT_EQ(requests[1].front().first, "Host");
}

TEST_F(GatewayServerTest, ALaterRouteReplacesTheEarlierAndAnyMethodRoutesAnswerEveryMethod) {
  // Added while the server is already running, over the JSON route from SetUp.
  server.Routes().Add("GET", "/ip", gateway::TextRoute("changed"));
  server.Routes().Add("*", "/any", gateway::TextRoute("any"));
  EXPECT_THAT(Curl("", "/ip"), ::testing::EndsWith("\r\n\r\nchanged"));
  EXPECT_THAT(Curl("-X PUT --data-binary x", "/any"), ::testing::EndsWith("\r\n\r\nany"));
}

TEST(GatewaySlowReplyTest, StoppingCutsASlowReplyShort) {
  GatewayServer server;
  // A promise can be set only once, so /slow must be requested exactly once in this test.
  std::promise<void> arrived;
  gateway::RouteHandler slow = gateway::SlowRoute(600000, "late");
  server.Routes().Add("GET", "/slow", [&](const gateway::GatewayRequest& request) {
    arrived.set_value();
    return slow(request);
  });
  server.Start();
  std::string url = server.Url("/slow");
  std::string answer;
  std::thread client([&] { answer = Shell("curl -s --cacert " + server.CaFile() + " '" + url + "'"); });
  // Without this wait, Stop could run before the request reached the handler, and there would be
  // no waiting reply to cut short.
  arrived.get_future().wait();
  server.Stop();  // returns although the reply would wait ten minutes
  // The client thread writes the answer, so it may be read only after the join.
  client.join();
  EXPECT_EQ(answer, "late") << "the waiting reply went out at once";
}

}  // namespace
