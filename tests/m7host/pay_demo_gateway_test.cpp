// The payment demo as scripts/run runs it: the gateway simulator program serving the demo scenario, the
// regional options the scenario switches on for the run (vouchers paid online, the demo merchant and the
// bank's address), and the host program opening the online payment view with the demo script. The issued
// voucher's preview offers 缴费（网银支付） under its red hint; the button opens the bank's page for the
// voucher's slip and 缴费成功 records the online payment with the payment manager. Neither the payer's
// account nor the merchant's key reaches the day's log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using m7test::kBin;

constexpr char kDifferFile[] = "/AppModules/MIREX/AppComs/Difference/Differ.json";

// Strongly red pixels (TColor keeps red in its low byte) in the rows [top, bottom) of a picture.
int RedPixels(const vcl::Surface& picture, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const vcl::TColor c = picture.Pixel(x, y);
      count += (c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60 ? 1 : 0;
    }
  }
  return count;
}

class PayDemoTest : public m7test::GatewayAppTest {
protected:
  // The regional file as scripts/run writes it for the run: the installed switches with the scenario's
  // options over them, and the gateway's address and TLS method.
  void WriteRunDiffer(const std::string& scenario, const m7test::GatewayProgram& gateway) {
    nlohmann::json differ = rtl::ParseJson(m7test::ReadText(kBin.string() + kDifferFile));
    nlohmann::json options =
        rtl::ParseJson(m7test::ReadText(scenario)).value("regionalOptions", nlohmann::json::object());
    options["base.host"] = gateway.Url();
    options["SSLMethod"] = "smTLSv1";
    nlohmann::json differs = nlohmann::json::array();
    for (const auto& item : differ["differs"]) {
      if (!options.contains(item.value("code", ""))) differs.push_back(item);
    }
    for (const auto& [code, value] : options.items()) {
      differs.push_back({{"code", code}, {"type", 0}, {"default", value}, {"areas", nlohmann::json::array()}});
    }
    differ["differs"] = differs;
    std::ofstream(app_ + kDifferFile) << differ.dump();
  }
};

TEST_F(PayDemoTest, ThePreviewsPayButtonOpensTheBankAndTheSuccessIsRecorded) {
  const std::string scenario = (kBin / "resources/scenarios/demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  WriteRunDiffer(scenario, gateway);
  const std::string script = DemoScript("pay_demo.txt");
  const rtl::testing::CommandResult run = Host("--scenario " + rtl::testing::ShellQuote(scenario) +
                                               " --open 01-05-01-00 --script " + rtl::testing::ShellQuote(script));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: called: IPaymentMgr.SaveYlzfResult "
                                    "[\"10014403000000000101\",3,\"333036240600001234\"]\n"));
  std::smatch opened;
  ASSERT_TRUE(std::regex_search(run.output, opened, std::regex("m7host: shell open (\\S+) at ")));
  EXPECT_THAT(opened[1].str(), HasSubstr("https://pay.example.cn/gateway?payerRegistrationCode=91440300MA5FXK7Q2B&"
                                         "payableVoucherNo=333036240600001234&taxAuthorityCode=14403050000&"
                                         "merId=898440348160001&"));

  // The preview's red hint stands above its tool bar only where the pay button is offered.
  const vcl::Surface preview = vcl::Surface::LoadPng(folder_.File("pay_preview.png"));
  ASSERT_EQ(preview.Width(), 900);
  EXPECT_GT(RedPixels(preview, 0, 40), 500);
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("pay_online_result.png")).Width(), 500);  // "提示"

  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(app_ + "/Log")) log += m7test::ReadText(entry.path());
  ASSERT_FALSE(log.empty());
  m7test::ExpectNotIn(log, {"4000023309200188871", "755912345610801", "demo-merchant-key-4403"}, "log");
}

}  // namespace
