// The staged contribution registrations' demo through m7host: rows of authorities A, B, A submitted as two
// groups (A's with both rows, in row order), then the remaining row deleted; the pictures are written.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "gateway_app.h"

namespace {

class ZgjfdjSubmitDemoTest : public m7test::GatewayAppTest {};

// Gives what follows the operation's name in each logged call, in output order. The space after
// the name keeps a longer operation with the same beginning out, and "." stops at the line's end,
// so one logged line gives one entry.
std::vector<std::string> CallsOf(const std::string& output, const std::string& operation) {
  std::vector<std::string> calls;
  const std::regex line("called: IZgjfdjMgr\\." + operation + " (.*)");
  for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) calls.push_back((*it)[1]);
  return calls;
}

TEST_F(ZgjfdjSubmitDemoTest, TwoAuthoritiesGoAsTwoGroupsAndTheLastRowIsDeleted) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/zgjfdj_submit_demo.json").string();
  // The gateway and the host below are given the same scenario file, so both sides work on the
  // same rows.
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --open 01-14-01-00 --script " +
           rtl::testing::ShellQuote(DemoScript("zgjfdj_submit_demo.txt")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto groups = CallsOf(run.output, "SubmitGroup");
  ASSERT_EQ(groups.size(), 2u) << run.output;
  // The pattern needs id 1 before id 3 and the authority after both, which pins the row order
  // inside the group. The quotes keep "1" from matching an id such as "14".
  EXPECT_TRUE(std::regex_search(groups[0], std::regex(R"("id":"1".*"id":"3".*"swjgDm":"14403050000")"))) << groups[0];
  EXPECT_TRUE(std::regex_search(groups[1], std::regex(R"("id":"2".*"swjgDm":"14403060000")"))) << groups[1];
  // Comparing the whole vector also fails on a second deletion call.
  EXPECT_EQ(CallsOf(run.output, "DeleteRegistrations"), std::vector<std::string>{R"([["4"]])"});
  for (const char* picture : {"zgjfdj_staged.png", "zgjfdj_submitted.png", "zgjfdj_deleted.png"}) {
    EXPECT_TRUE(std::filesystem::exists(folder_.File(picture))) << picture;
  }
}

}  // namespace
