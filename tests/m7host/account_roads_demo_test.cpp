// The account demos as scripts/run runs them on the demo world (or a scenario laid over it): the simulator
// program serving it, the host program with the demo's launch and script. Each script runs every action, the road's
// tasks reach the gateway in their order, the host shows the road's texts and each picture is of the
// form the road ends its step on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gateway_app.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using m7test::kBin;

struct Picture {
  std::string file;
  int width;  // of the form pictured
};

struct AccountDemo {
  std::string script;
  std::string scenario;  // of resources/scenarios
  std::string launch;  // the m7host options besides the scenario and the script
  std::vector<std::string> posted;  // paths the road posts, in this order (others between them)
  std::vector<std::string> shown;   // texts the host's UI service shows
  std::vector<Picture> pictures;
};

void PrintTo(const AccountDemo& demo, std::ostream* out) { *out << demo.script; }

// Whether the paths hold the expected ones in their order.
bool PostedInOrder(const std::vector<std::string>& paths, const std::vector<std::string>& expected) {
  size_t next = 0;
  for (const std::string& path : paths) {
    if (next < expected.size() && path == expected[next]) ++next;
  }
  return next == expected.size();
}

class AccountRoadsDemoTest : public m7test::GatewayAppTest, public ::testing::WithParamInterface<AccountDemo> {};

TEST_P(AccountRoadsDemoTest, TheDemoRunsItsRoadOnTheDemoWorld) {
  const AccountDemo& demo = GetParam();
  const std::string scenario = (kBin / "resources/scenarios" / demo.scenario).string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"), folder_.File("posts.txt"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, scenario);
  const std::string script = DemoScript(demo.script);
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " " + demo.launch + " --script " +
           rtl::testing::ShellQuote(script));
  gateway.Stop();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::ContainsRegex("m7host: script [^\n]*" + demo.script + ": [0-9]+ actions done"));
  for (const std::string& text : demo.shown) EXPECT_THAT(run.output, HasSubstr("m7host: shown: " + text + "\n"));
  const std::vector<std::string> posts = m7test::ReadLines(folder_.File("posts.txt"));
  EXPECT_TRUE(PostedInOrder(posts, demo.posted)) << ::testing::PrintToString(posts);
  for (const Picture& picture : demo.pictures) {
    EXPECT_EQ(vcl::Surface::LoadPng(folder_.File(picture.file)).Width(), picture.width) << picture.file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Demos, AccountRoadsDemoTest,
    ::testing::Values(
        // The user accounts: a new user sent to the gateway joins the list.
        AccountDemo{"user_add_demo.txt", "demo.json", "--open 01-21-01-00",
                    {"/dkdj/yhgl/yhlbcx", "/dkdj/yhgl/xzyh", "/dkdj/yhgl/xzyhfk"},
                    {"新增成功，初始用户密码为用户名"},
                    {{"user_add_dialog.png", 460}, {"user_added.png", 1024}}},
        // The company added by its declaration password: the wrong one refused in the hint box ("提示").
        AccountDemo{"company_add_demo.txt", "demo.json", "--call showCompMgr",
                    {"/dkdj/dwgl/nsrxxcx", "/dkdj/dwgl/qydjcx", "/dkdj/dwgl/dwdjcbxxcx", "/dkdj/dl/sbmmdl",
                     "/dkdj/dl/sbmmdl", "/dkdj/dwgl/qydjcx"},
                    {},
                    {{"company_add_confirm.png", 900}, {"company_add_wrong_password.png", 541},
                     {"company_added.png", 1200}}},
        // The handler bound, then the real-name login: the company lands in the manager.
        AccountDemo{"account_binding_demo.txt", "demo.json", "--open 01-21-01-00",
                    {"/dkdj/dl/kxdl", "/dkdj/dl/sbmmdl", "/dkdj/dl/zhbd", "/dkdj/dl/zhdl", "/dkdj/dwgl/qydjcx"},
                    {"绑定成功。"},
                    {{"account_binding.png", 507}, {"account_login.png", 507}, {"account_company_added.png", 1200}}},
        // The user's login to the stored company that is not the current one (its answer by user name).
        AccountDemo{"operator_login_demo.txt", "operator_login_demo.json", "--open 01-21-01-00",
                    {"/dkdj/dl/kxdl", "/dkdj/dwgl/qydjcx", "/dkdj/yhgl/yhdl", "/dkdj/yhgl/yhdlfk",
                     "/dkdj/dwgl/qydjcx"},
                    {},
                    {{"operator_login_manager.png", 1200}, {"operator_login.png", 580}}},
        // The captcha registration: the captcha proves the link, the company is stored before its
        // registrations are confirmed, then its first declaration password is set.
        AccountDemo{"captcha_register_demo.txt", "captcha_register_demo.json", "--call showCompMgr",
                    {"/dkdj/dl/sbmmcz", "/dkdj/dx/txyzmhq", "/dkdj/dx/txyzmjy", "/dkdj/dwgl/dwdjcbxxcx",
                     "/dkdj/dwgl/glgxqr", "/dkdj/dl/sbmmsz", "/dkdj/dwgl/qydjcx"},
                    {},
                    {{"captcha_register_captcha.png", 580}, {"captcha_register_confirm.png", 980},
                     {"captcha_register_password.png", 580}, {"captcha_register_added.png", 1200}}},
        // The real-name page switched to the QR-code login, whose code is asked about until it is scanned.
        AccountDemo{"qrcode_login_demo.txt", "demo.json", "--open 01-21-01-00",
                    {"/dkdj/dl/kxdl", "/dkdj/dl/ewmhq", "/dkdj/dl/ewmzt", "/dkdj/dl/ewmzt", "/dkdj/dwgl/qydjcx"},
                    {},
                    {{"qrcode_login.png", 507}, {"qrcode_company_added.png", 1200}}}),
    [](const ::testing::TestParamInfo<AccountDemo>& info) {
      return info.param.script.substr(0, info.param.script.find('.'));
    });

}  // namespace
