// Bank-side vouchers printed and sealed end to end: the base services loaded by the host's loader, the
// payment-method dialog compiled into this program as the business plug-in has it, the seal and deposit
// services posting to the gateway simulator in this process on the virtual clock. Area "62" puts the seal
// picture the gateway hands out for the office ("0165") on the voucher itself; area "52" asks the
// gateway for the office's seal ("0119") and has the voucher sealed with it ("0102"); area "42" with the
// annuity option asks for the annuity collection account ("0312"), writes one PDF per voucher and has only
// the annuity one sealed by the office ("0313"), opening them five seconds apart.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo_company.h"
#include "in_process_host.h"
#include "rtl/clock.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "win/shell.h"

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

constexpr char kSealIdTask[] = "dkdj/dzqz/qzpzcx";
constexpr char kSealPictureTask[] = "dkdj/dzqz/qztpcx";
constexpr char kSealByIdTask[] = "dkdj/dzqz/gzdzqz";
constexpr char kSealByOfficeTask[] = "dkdj/dzqz/hbdzqz";
constexpr char kAnnuityAccountTask[] = "dkdj/sbfjn/zynjgjzhcx";

// One voucher row of the Nanshan office; the agency is the one the gateway's annuity account names.
json SealVoucherRow(const std::string& slip, const std::string& amount, bool annuity) {
  return {{"dzsphm", slip},        {"zsjgDm", "14403050000"}, {"skssswjgDm", "14403050000"},
          {"sbjbjgDm", "44030500"}, {"zsxmdm", "10201"},      {"zspmDm", "102010700"},
          {"sjje", amount},         {"zhmc", "深圳市南山区云帆科技有限公司"},
          {"yhhbMc", "中国工商银行"},
          {"jkzh", "4000023309200188871"}, {"jkqx", "2099-12-31"}, {"isZynj", annuity}};
}

class PaymentVoucherSealTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = m7test::demo::kScenario,
               .gatewayScenario = m7test::demo::kScenario,
               .plugins = {"libcarravel.so"},
               .differs = {{"EnableZynjJk", "Y"}}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    posted_ = host_->Gateway().Posts().size();
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened_.push_back({request.target, rtl::Now()});
      return true;
    });
  }
  void TearDown() override {
    win::SetShellOpener(nullptr);
    host_->Application().Services().platform->SetAreaCode("4403");
  }

  bool Print(const json& vouchers, const std::string& file, std::string& err) {
    auto* dialog = vcl::Create<velquor::TFrmJkfsXz>(nullptr);
    const bool printed = dialog->PrintVouchers(vouchers, file, err);
    dialog->Free();
    return printed;
  }
  // The order in which this test's posts reached the given tasks' addresses.
  std::vector<std::string> PostedTasks(const std::vector<std::string>& tasks) {
    std::vector<std::string> order;
    const auto posts = host_->Gateway().Posts();
    for (size_t i = posted_; i < posts.size(); ++i) {
      for (const std::string& task : tasks) {
        if (posts[i].path == gateway::RoutePath(task)) order.push_back(task);
      }
    }
    return order;
  }

  struct Opening {
    std::string target;
    double at;
  };
  rtl::testing::TempFolder folder_;
  vcl::driver::TestDriver driver_;
  std::vector<Opening> opened_;
  size_t posted_ = 0;
};

TEST_F(PaymentVoucherSealTest, AreaSixtyTwoDrawsTheOfficesSealPictureOnTheVoucher) {
  const json vouchers = json::array({json::array({SealVoucherRow("333036240600001234", "1234.5", false)})});
  struct SealPictureCase {
    const char* area;
    size_t asked;
    int pictures;
  } const cases[] = {{"62", 1, 1}, {"4403", 0, 0}};
  for (const SealPictureCase& c : cases) {
    host_->Application().Services().platform->SetAreaCode(c.area);
    const size_t before = host_->Gateway().Posts().size();
    const std::string file = folder_.File(std::string("voucher_") + c.area + ".pdf");
    std::string err;
    ASSERT_TRUE(Print(vouchers, file, err)) << c.area << ": " << err;
    EXPECT_EQ(host_->PostsTo(kSealPictureTask, before).size(), c.asked) << c.area;
    EXPECT_EQ(velquor::testing::PdfImageCount(file), c.pictures) << c.area;
  }
  const auto asked = host_->PostsTo(kSealPictureTask, posted_);
  ASSERT_EQ(asked.size(), 1u);
  // The office and its province's office in area "62".
  EXPECT_THAT(asked[0].plainBody, HasSubstr("14403050000"));
}

TEST_F(PaymentVoucherSealTest, AreaFiftyTwoSealsTheVoucherWithTheSealTheGatewayNames) {
  host_->Application().Services().platform->SetAreaCode("52");
  const std::string file = folder_.File("voucher.pdf");
  std::string err;
  ASSERT_TRUE(Print(json::array({json::array({SealVoucherRow("333036240600001234", "1234.5", false)})}), file, err))
      << err;
  EXPECT_EQ(PostedTasks({kSealIdTask, kSealByIdTask}), (std::vector<std::string>{kSealIdTask, kSealByIdTask}));
  const auto sealed = host_->PostsTo(kSealByIdTask, posted_);
  ASSERT_EQ(sealed.size(), 1u);
  EXPECT_THAT(sealed[0].plainBody, HasSubstr("SEAL-14403050000"));
  // The gateway's sealed file replaced the voucher: its text and the simulator's seal picture.
  EXPECT_EQ(velquor::testing::PdfImageCount(file), 1);
  EXPECT_THAT(velquor::testing::PdfText(file), HasSubstr("333036240600001234"));
}

TEST_F(PaymentVoucherSealTest, AreaFortyTwoSealsOnlyTheAnnuityVoucherAndOpensEachPdfFiveSecondsApart) {
  host_->Application().Services().platform->SetAreaCode("42");
  const json vouchers = json::array({json::array({SealVoucherRow("ZY0001", "300", true)}),
                                     json::array({SealVoucherRow("JB0002", "200", false)})});
  driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // the reader hint
  std::string err;
  ASSERT_TRUE(Print(vouchers, folder_.File("凭证.pdf"), err)) << err;
  EXPECT_EQ(host_->PostsTo(kAnnuityAccountTask, posted_).size(), 1u);
  EXPECT_EQ(host_->PostsTo(kSealByOfficeTask, posted_).size(), 1u);
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(std::filesystem::path(opened_[0].target).filename(), "凭证_ZY0001.pdf");
  EXPECT_EQ(std::filesystem::path(opened_[1].target).filename(), "凭证_JB0002.pdf");
  EXPECT_NEAR((opened_[1].at - opened_[0].at) * 86400.0, 5.0, 0.2);
  // The annuity voucher names the collection account the gateway gave and carries the seal; the basic
  // one is not sealed.
  EXPECT_THAT(velquor::testing::PdfText(opened_[0].target), HasSubstr("44201500400052512345"));
  EXPECT_EQ(velquor::testing::PdfImageCount(opened_[0].target), 1);
  EXPECT_EQ(velquor::testing::PdfImageCount(opened_[1].target), 0);
}

}  // namespace
