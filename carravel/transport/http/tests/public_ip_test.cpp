/*
 * Runs GetPublicIP on canned replies instead of the network. FakePages supplies the fetcher, which
 * looks each address up in a table, throws for an unknown one and logs the request, so a test can
 * check both the answer and how far the search went. A page's position in PublicIpPages decides
 * how its reply is read, which is why the replies are keyed by entries of kPages.
 */
#include "carravel/transport/http/public_ip.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace carravel {
namespace {

// Answers each address from a table (an address it does not know fails) and records what was asked.
class FakePages {
public:
  explicit FakePages(std::map<std::string, std::string> replies) : replies_(std::move(replies)) {}

  PageFetcher Fetcher() {
    // The lambda captures this, so the FakePages object must outlive the fetcher. The address is
    // logged before the lookup, so failed requests count too.
    return [this](const std::string& url) {
      asked.push_back(url);
      auto found = replies_.find(url);
      if (found == replies_.end()) throw std::runtime_error("connection refused");
      return found->second;
    };
  }

  std::vector<std::string> asked;

private:
  std::map<std::string, std::string> replies_;
};

const PublicIpPages kPages = {"http://p1/ip",           "http://p2/help/getip.php", "http://p3/getip.aspx",
                              "http://p4/IPShare/info", "http://p5/ic.asp",         "http://p6/ip2city.asp"};

TEST(PublicIpTest, EachPageIsReadInItsOwnWayAndTheFirstAnswerWins) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> replies;
    std::string expected;
    size_t pagesAsked;
  };
  const Case cases[] = {
      {"page 1 keeps its line break", {{kPages[0], "203.0.113.7\n"}}, "203.0.113.7\n", 1},
      {"page 2 JSON in brackets", {{kPages[1], "callback({\"ip\":\"198.51.100.2\"});"}}, "198.51.100.2", 2},
      {"page 2 not JSON: page 3 is asked",
       {{kPages[1], "var x = (not json);"}, {kPages[2], R"({"ip":"198.51.100.3","city":"深圳"})"}},
       "198.51.100.3",
       3},
      {"page 2 without brackets", {{kPages[1], "198.51.100.9"}, {kPages[3], R"({"ip":"198.51.100.4"})"}},
       "198.51.100.4", 4},
      {"page 3 without ip member", {{kPages[2], R"({"addr":"x"})"}, {kPages[4], "您的IP是：[ 192.0.2.5 ] 来自"}},
       "192.0.2.5", 5},
      {"page 5 without closing bracket", {{kPages[4], "[192.0.2.5"}, {kPages[5], "[192.0.2.6]"}}, "192.0.2.6", 6},
      {"no page answers", {}, "", 6},
  };
  for (const Case& c : cases) {
    FakePages pages(c.replies);
    EXPECT_EQ(GetPublicIP(kPages, pages.Fetcher()), c.expected) << c.what;
    EXPECT_EQ(pages.asked.size(), c.pagesAsked) << c.what;
  }
}

TEST(PublicIpTest, PagesWithoutAnAddressAreNotAsked) {
  FakePages pages({{kPages[4], "[192.0.2.5]"}});
  PublicIpPages configured;
  // Index 4 is page 5, so the reply is still read by the square bracket rule.
  configured[4] = kPages[4];
  EXPECT_EQ(GetPublicIP(configured, pages.Fetcher()), "192.0.2.5");
  // Comparing the whole list shows that neither the four entries before page 5 nor the one after
  // it were fetched.
  EXPECT_EQ(pages.asked, std::vector<std::string>{kPages[4]});

  FakePages none({});
  EXPECT_EQ(GetPublicIP(PublicIpPages{}, none.Fetcher()), "");
  EXPECT_TRUE(none.asked.empty());
}

TEST(PublicIpTest, TheShippedSettingsAskNoPage) {
  for (const std::string& page : PublicIpPagesFromSettings()) EXPECT_EQ(page, "");
}

}  // namespace
}  // namespace carravel
