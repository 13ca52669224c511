// The lookup pages fetched for real from the gateway simulator: the reading rules on real replies, the
// redirects followed, the User-Agent sent, and a page that stalls past the 1000 ms read limit skipped.

#include <gtest/gtest.h>

#include "carravel/transport/http/public_ip.h"
#include "gateway/gateway_server.h"
#include "gateway/standard_routes.h"

namespace carravel {
namespace {

class PublicIpPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    server_.Routes().Add("GET", "/plain", gateway::TextRoute("203.0.113.7\r\n"));
    server_.Routes().Add("GET", "/not-json", gateway::TextRoute("callback(not json)"));
    server_.Routes().Add("GET", "/json", gateway::TextRoute(R"({"ip":"198.51.100.4"})", "application/json"));
    server_.Routes().Add("GET", "/moved", gateway::RedirectRoute(302, "/plain"));
    server_.Routes().Add("GET", "/headers", gateway::EchoHeadersRoute());
    server_.Routes().Add("GET", "/stalled", gateway::SlowRoute(5000, "192.0.2.1"));
    server_.Start();
  }

  std::string Ask(const PublicIpPages& pages) { return GetPublicIP(pages, PublicIpPageFetcher(server_.CaFile())); }

  gateway::GatewayServer server_;
};

TEST_F(PublicIpPageTest, PagesAnswerAsTheirNumbersSay) {
  // Page 1 keeps the reply whole, line break and all.
  EXPECT_EQ(Ask({server_.Url("/plain")}), "203.0.113.7\r\n");
  // Page 2's text in brackets is not JSON: skipped, page 3's JSON answers.
  EXPECT_EQ(Ask({"", server_.Url("/not-json"), server_.Url("/json")}), "198.51.100.4");
  // A redirect is followed.
  EXPECT_EQ(Ask({server_.Url("/moved")}), "203.0.113.7\r\n");
}

TEST_F(PublicIpPageTest, ThePagesSeeTheBrowsersUserAgent) {
  const std::string headers = Ask({server_.Url("/headers")});
  EXPECT_NE(headers.find(kPublicIpUserAgent), std::string::npos) << headers;
}

TEST_F(PublicIpPageTest, APageThatStallsIsSkipped) {
  // The process's first TLS exchange loads the CA file and the TLS library; under a sanitizer that alone
  // can take longer than the page's limit, which is not what this test is about.
  ASSERT_EQ(Ask({server_.Url("/plain")}), "203.0.113.7\r\n");
  EXPECT_EQ(Ask({server_.Url("/stalled"), "", server_.Url("/json")}), "198.51.100.4");
}

}  // namespace
}  // namespace carravel
