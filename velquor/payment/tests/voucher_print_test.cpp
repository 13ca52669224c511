// Bank-side voucher printing: the PDF's texts (title, slip, amount in capitals, the area's two-line
// remark), the electronic seal of area "52" and its refusal texts, and the annuity option of area "42"
// with one PDF per voucher, only the annuity one sealed, opened five seconds apart.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "rtl/clock.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "vcl/graphics/tests/jpeg_samples.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/core/tests/fake_sbfjn_service.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// Shared by most tests as the voucher's slip number, so the PDF text can be searched for exactly
// this value.
constexpr char kSlip[] = "333036240900012345";
constexpr char kVoucherOffice[] = "14403050000";

// One row of a voucher. JSON keys are case-sensitive, so the empty zsxmDm and the filled zsxmdm
// are two separate members. The amount is passed as text, the annuity flag as a boolean.
nlohmann::json VoucherRow(const std::string& slip, const std::string& amount, bool annuity) {
  return {{"dzsphm", slip},       {"zsjgDm", kVoucherOffice}, {"skssswjgDm", kVoucherOffice},
          {"sbjbjgDm", "420100000"}, {"zsxmDm", ""},          {"zsxmdm", "10201"},
          {"zspmDm", "102010700"}, {"sjje", amount},          {"zhmc", "深圳测试有限公司"},
          {"yhhbMc", "工商银行"},  {"jkzh", "6222020200112233"}, {"jkqx", "2026-12-31"},
          {"isZynj", annuity}};
}

using testing::kSealPng;
using testing::PdfImageCount;
using testing::PdfText;

// Every test gets a new fixture, so scripted answers and recorded calls of the fakes never carry
// over from one test to another.
class VoucherPrintTest : public ::testing::Test {
protected:
  VoucherPrintTest() {
    // Both fakes are registered before any dialog exists, so a lookup by IID during printing finds
    // them.
    world.services.library->Register(common::ISealService::IID, seals.Get());
    world.services.library->Register(common::ISbfjnService::IID, static_cast<common::ISbfjnService*>(deposits.Get()));
  }
  std::string Output(const std::string& name) const { return world.services.folder.Path() + "/" + name; }
  // Puts the remark into the area's own setting.ini below AppComs/Difference. SubAppFolder() is
  // joined without a separator of its own, and the folders are created before the file is written.
  void WriteRemarks(const std::string& area, const std::string& text) {
    const std::string folder = world.SubAppFolder() + "AppComs/Difference/" + area;
    std::filesystem::create_directories(folder);
    world.WriteSetting("yhdjkpz", "unused", "");  // the settings file exists, the remark goes to the area's file
    world.services.host.baseFuncs->WriteSetting(folder + "/setting.ini", "yhdjkpz", "jbwx_bz", text);
  }
  // Uses a new dialog for each call, so nothing kept in the form passes from one print to the
  // next. The result is held back until the dialog is freed.
  bool Print(const nlohmann::json& vouchers, const std::string& file, std::string& err) {
    auto* dialog = vcl::Create<TFrmJkfsXz>(nullptr);
    const bool printed = dialog->PrintVouchers(vouchers, file, err);
    dialog->Free();
    return printed;
  }

  // Declared first and therefore destroyed last, after the two fake pointers below.
  testing::PaymentWorld world;
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  rtl::ComPtr<testing::FakeSbfjnService> deposits = rtl::MakeCom<testing::FakeSbfjnService>();
};

TEST_F(VoucherPrintTest, AreaFiftyTwoWritesTheVoucherAndSealsItByTheOfficesSealId) {
  world.SetArea("52");
  WriteRemarks("52", "请在限缴日期前缴费#13#10逾期须重新打印");
  seals->netSealId = "SEAL-52";
  // The outer array lists vouchers, the inner one the rows of a voucher. These two rows form one
  // voucher with one total: 1000.50 + 234 = 1234.50, expected below in capitals and as 1,234.50.
  const auto vouchers = nlohmann::json::array(
      {nlohmann::json::array({VoucherRow(kSlip, "1000.50", false), VoucherRow(kSlip, "234", false)})});
  std::string err;
  ASSERT_TRUE(Print(vouchers, Output("voucher.pdf"), err)) << err;
  // Masking with perms::all leaves just the permission bits; group and others must have none.
  EXPECT_EQ(std::filesystem::status(Output("voucher.pdf")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // After a successful print no name containing .part may remain in the output folder.
  for (const auto& entry : std::filesystem::directory_iterator(world.services.folder.Path())) {
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
  }
  const std::string text = PdfText(Output("voucher.pdf"));
  EXPECT_NE(text.find("银行端查询缴税凭证"), std::string::npos) << text;
  EXPECT_NE(text.find(kSlip), std::string::npos);
  EXPECT_NE(text.find("壹仟贰佰叁拾肆元伍角"), std::string::npos) << text;
  EXPECT_NE(text.find("1,234.50"), std::string::npos);
  // The setting holds the characters #13#10 between the two sentences. They must reach the PDF as
  // a real line break, so a newline is looked for between the two positions.
  const size_t first = text.find("请在限缴日期前缴费");
  const size_t second = text.find("逾期须重新打印");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(text.substr(first, second - first).find('\n'), std::string::npos);  // two lines
  // Exactly two calls, and their order matters: the seal id is looked up first, then handed to the
  // sealing call as its third field.
  ASSERT_EQ(seals->calls.size(), 2u);
  EXPECT_EQ(seals->calls[0].rfind("GetSealIdByNet|", 0), 0u);
  EXPECT_EQ(seals->calls[1], "synGzdzqz|14403050000|SEAL-52|10114403000046211548");
  // The fake's mark must be in the file itself, which shows that the sealed result ended up at the
  // path given to Print. Binary mode keeps the bytes unchanged.
  std::ifstream sealed(Output("voucher.pdf"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(sealed)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("sealed at 重新打印后"), std::string::npos);
}

TEST_F(VoucherPrintTest, WithoutASealIdTheOfficeIsNamedAndOnlyAFirstPrintGetsTheRePrintHint) {
  world.SetArea("52");
  // netSealId is not set in this test, so the lookup yields no seal for the office.
  const auto vouchers = nlohmann::json::array({nlohmann::json::array({VoucherRow(kSlip, "10", false)})});
  std::string err;
  EXPECT_FALSE(Print(vouchers, Output("a.pdf"), err));
  EXPECT_EQ(err.rfind("打印失败，失败原因：", 0), 0u);
  EXPECT_NE(err.find("找不到对应的签章信息。\r\n，请使用缴费凭证打印记录功能重新查询打印。"), std::string::npos) << err;
  // The same string is used for each attempt; without clearing it, the hint from the first print
  // could be taken for one from the second.
  err.clear();
  EXPECT_FALSE(PrintYhdjkpz(vouchers, Output("b.pdf"), err));
  EXPECT_EQ(err.find("请使用缴费凭证打印记录功能"), std::string::npos) << err;
  // With this option at "N" the missing seal id no longer stops the print.
  world.syspzxx->xtcs["ENABLE_YHDJFPZ_DZQZ"] = "N";
  err.clear();
  EXPECT_TRUE(Print(vouchers, Output("c.pdf"), err)) << err;
  // An empty voucher list counts as success, even with an empty file name.
  EXPECT_TRUE(PrintYhdjkpz(nlohmann::json::array(), "", err));
}

TEST_F(VoucherPrintTest, AreasSixtyTwoAndThirtyTwoPutTheOfficesSealPictureOnTheVoucher) {
  seals->picture = kSealPng;
  const auto vouchers = nlohmann::json::array({nlohmann::json::array({VoucherRow(kSlip, "10", false)})});
  struct {
    const char* area;
    int images;
  } const sealCases[] = {{"62", 1}, {"32", 1}, {"4403", 0}};
  // The same picture is on offer for each area, so the image count depends on the area alone.
  for (const auto& c : sealCases) {
    world.SetArea(c.area);
    std::string err;
    const std::string file = Output(std::string("seal_") + c.area + ".pdf");
    ASSERT_TRUE(Print(vouchers, file, err)) << err;
    EXPECT_EQ(PdfImageCount(file), c.images) << c.area;
  }
  // With position 2, rfind considers starts 0 to 2 only, so the office code has to begin at the
  // third character.
  EXPECT_EQ(seals->asked.rfind(kVoucherOffice, 2), 2u) << seals->asked;
}

TEST_F(VoucherPrintTest, ASealPictureLargerThanASealIsLeftOffTheVoucher) {
  // A whole, valid picture of 2560 x 2048: past what a seal may be.
  seals->picture = vcl::testing::GreyJpeg(2560, 2048);
  // Area "62" does print a picture of normal size, as the test above shows, so a count of zero
  // here comes from the size.
  world.SetArea("62");
  std::string err;
  const std::string file = Output("oversize_seal.pdf");
  // An oversized picture must not fail the print; the voucher is written without it.
  ASSERT_TRUE(Print(nlohmann::json::array({nlohmann::json::array({VoucherRow(kSlip, "10", false)})}), file, err)) << err;
  EXPECT_EQ(PdfImageCount(file), 0);
}

TEST_F(VoucherPrintTest, AnnuityOptionWritesOnePdfPerVoucherSealsTheAnnuityOneAndOpensThemFiveSecondsApart) {
  // Time is taken from this clock while scoped exists. It is declared first so that it outlives
  // scoped.
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped(clock);
  world.SetArea("42");
  world.differ->values["42/EnableZynjJk"] = "Y";
  // Office and agency both equal those in VoucherRow, which is what lets the annuity voucher find
  // this account.
  deposits->annuityAccounts = nlohmann::json::array(
      {{{"skssswjg_dm", kVoucherOffice}, {"sbjbjg_dm", "420100000"}, {"zynjgjhzhmc", "职业年金归集户"},
        {"yhhbmc", "建设银行"}, {"zynjgjhyhzh", "4200000001"}}});
  std::vector<double> openedAt;
  // Replaces the real opening of files: each target and its time are recorded, and true reports
  // success.
  win::SetShellOpener([&](const win::ShellRequest& request) {
    world.opened.push_back(request.target);
    openedAt.push_back(rtl::Now());
    return true;
  });
  const auto vouchers = nlohmann::json::array({nlohmann::json::array({VoucherRow("ZY001", "300", true)}),
                                               nlohmann::json::array({VoucherRow("JB002", "200", false)})});
  std::string err;
  const auto closeReaderHint = [](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); };
  // Queued before Print, because the PDF reader hint is modal and has to be closed for the call to
  // go on. One entry serves one dialog, so the second print queues another.
  world.driver.OnNextModal(closeReaderHint);
  ASSERT_TRUE(Print(vouchers, Output("凭证.pdf"), err)) << err;
  ASSERT_EQ(world.opened.size(), 2u);
  EXPECT_EQ(std::filesystem::path(world.opened[0]).filename(), "凭证_ZY001.pdf");
  EXPECT_EQ(std::filesystem::path(world.opened[1]).filename(), "凭证_JB002.pdf");
  ASSERT_EQ(openedAt.size(), 2u);
  // rtl::Now() counts in days, so the difference is multiplied by 86400 to get seconds.
  EXPECT_NEAR((openedAt[1] - openedAt[0]) * 86400.0, 5.0, 0.2);
  // Other calls to the seal service are left out; just one sealing call for two vouchers means the
  // basic one stayed unsealed.
  std::vector<std::string> sealCalls;
  for (const auto& call : seals->calls) {
    if (call.rfind("synHbdzqz", 0) == 0) sealCalls.push_back(call);
  }
  EXPECT_EQ(sealCalls.size(), 1u);
  ASSERT_EQ(deposits->annuityQueries.size(), 1u);
  // Only the annuity voucher adds to the query, so a single pair is expected.
  EXPECT_EQ(deposits->annuityQueries[0],
            nlohmann::json::array({{{"swjgDm", kVoucherOffice}, {"sbjbjgDm", "420100000"}}}));
  // This number occurs in the service's answer and not in the voucher row, so finding it proves
  // the account was merged in.
  const std::string annuityText = PdfText(world.opened[0]);
  EXPECT_NE(annuityText.find("4200000001"), std::string::npos) << annuityText;
  EXPECT_NE(annuityText.find("ZY001"), std::string::npos);

  // The second print meets the files of the first one, so the name gets a counter instead of
  // overwriting them.
  world.opened.clear();
  world.driver.OnNextModal(closeReaderHint);
  ASSERT_TRUE(Print(vouchers, Output("凭证.pdf"), err)) << err;
  ASSERT_EQ(world.opened.size(), 2u);
  EXPECT_EQ(std::filesystem::path(world.opened[0]).filename(), "凭证_ZY001(1).pdf");
}

}  // namespace
}  // namespace velquor
