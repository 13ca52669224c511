// Tax-payment certificates issued end to end, as the demo plays them: the base services loaded by the
// host's loader, the issue view compiled into this program as the business plug-in has it, and the
// gateway simulator in this process serving the certificate demo scenario, on the virtual clock. The fee
// items of both unit numbers are sent and fetched later and listed once per levy and slip identifier; the
// three-row slip is issued in groups of the office's detail limit (2), and each certificate the gateway
// returns is rendered with its QR code, the seal of the area and the title picture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "certificate_host_suite.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/date_edit.h"
#include "expect_not_logged.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_script.h"
#include "grid/adv_string_grid.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/certificate/wszm/wszm_cd_view.h"
#include "velquor/certificate/wszm/wszm_dy_view.h"
#include "velquor/certificate/wszm/wszm_dyfsxz_dialog.h"
#include "velquor/certificate/wszm/yzf_wszm_xx_dialog.h"
#include "velquor/certificate/tax_office_lookup.h"

namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using m7test::kCertificateNsrmc;
using m7test::kCertificateNsrsbh;

constexpr char kIssueDemo[] = M7_SOURCE_DIR "/resources/scenarios/wszm_demo.json";
constexpr char kFeeQuery[] = "dkdj/wszm/kkjwszmcx";
constexpr char kDetailLimit[] = "dkdj/wszm/wszmmxzdts";
constexpr char kIssue[] = "dkdj/wszm/zkwszmbc";
constexpr char kSealId[] = "dkdj/dzqz/qzpzcx";
constexpr char kAreaSeal[] = "dkdj/dzqz/gxdzqz";
constexpr char kSealPicture[] = "dkdj/dzqz/qztpcx";
constexpr char kThreeRowSlip[] = "344036241100000101";
constexpr char kOneRowSlip[] = "344036241100000102";

unsigned FileMode(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// The fee rows an issue post carried: its Base64 message in GBK, as text.
std::string IssuedMessage(const gateway::ReceivedPost& post) {
  const json body = rtl::ParseJsonOrDiscarded(post.plainBody);
  const std::string data = body.is_object() ? body.value("data", "") : "";
  return rtl::GbkToUtf8(rtl::Base64Decode(data).value_or(""));
}

// `pdfimages -list` of the file without its two header lines: one line per picture.
std::vector<std::string> PictureLines(const std::string& path) {
  const std::string listing = rtl::testing::RunCommand("pdfimages -list " + rtl::testing::ShellQuote(path)).output;
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = listing.find('\n'); end != std::string::npos; start = end + 1, end = listing.find('\n', start)) {
    lines.push_back(listing.substr(start, end - start));
  }
  return lines.size() > 2 ? std::vector<std::string>(lines.begin() + 2, lines.end()) : std::vector<std::string>{};
}

// What zbarimg reads from the first page drawn at 300 dpi.
std::string QrText(const std::string& pdf, const std::string& folder) {
  const std::string page = folder + "/qr_page";
  rtl::testing::RunCommand("pdftoppm -r 300 -png -f 1 -l 1 -singlefile " + rtl::testing::ShellQuote(pdf) + " " +
                           rtl::testing::ShellQuote(page));
  return rtl::testing::RunCommand("(zbarimg --raw -q " + rtl::testing::ShellQuote(page + ".png") + " 2>/dev/null)")
      .output;
}

class WszmIssueTest : public m7test::CertificateHostSuite {
protected:
  static void SetUpTestSuite() {
    StartCertificateHost({.hostScenario = kIssueDemo, .gatewayScenario = kIssueDemo, .plugins = {"libcarravel.so"}});
    // The company's unit numbers and agencies, as m7host loads them from the scenario.
    host_->Application().Services().components.LoadScenario(
        rtl::ParseJson(rtl::testing::ReadBytes(kIssueDemo)));
  }
  void SetUp() override {
    StartCase();
    velquor::ForgetTaxOffices();
    // The certificate checking address of the QR code comes with the system configuration.
    ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
    CertificateHostSuite::TearDown();
  }

  // The view in the area, listing January to March 2024.
  void OpenAndSearch(const std::string& area) {
    host_->Application().Services().platform->SetAreaCode(area);
    view_ = vcl::Create<velquor::TFrmWszmDy>(nullptr, "");
    view_->SetBounds(0, 0, 1200, 569);
    view_->Show();
    vcl::Application->ProcessMessages();
    view_->dtFkssqq->SetText("2024-01");
    view_->dtFkssqz->SetText("2024-03");
    view_->btnSearchClick(nullptr);
  }
  // "开具" of the three-row slip with the layout of that radio button ("" when no layout is asked for), the
  // file named target.
  void IssueThreeRowSlip(const std::string& target, const std::string& layout = "rbFkys") {
    if (!layout.empty()) {
      driver_.OnNextModal([layout](vcl::TCustomForm& form) {
        auto& dialog = dynamic_cast<velquor::TFrmWszmDyfsxz&>(form);
        auto* button = layout == "rbFkys" ? dialog.rbFkys : dialog.rbHbys;
        button->SetChecked(true);
        dialog.rbClick(button);
        dialog.btnOkClick(nullptr);
      });
    }
    files_.Choose(target);
    driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // the reader hint
    host_->Application().Services().ui->ClearJournal();
    driver_.ClickCell(*view_, "grdWszm", 0, 1);
  }
  velquor::TFrmWszmDy* view_ = nullptr;
};

TEST_F(WszmIssueTest, TheThreeRowSlipIsIssuedInTwoCertificatesWithTheSealPictureQrCodeAndTitle) {
  OpenAndSearch("4403");
  EXPECT_EQ(Posted(kFeeQuery).size(), 2u) << "one query per unit number";
  // DW002 repeats one of DW001's items and names an agency that is not the company's: neither is listed.
  grid::TAdvStringGrid& grid = *view_->Grid();
  ASSERT_EQ(grid.RowCount(), 5) << Shown();
  std::vector<std::string> slips;
  for (int row = 1; row < grid.RowCount(); ++row) slips.push_back(grid.Cells(2, row));
  EXPECT_EQ(slips, (std::vector<std::string>{kThreeRowSlip, kThreeRowSlip, kThreeRowSlip, kOneRowSlip}));
  EXPECT_EQ(grid.Cells(8, 1), "5,000.00");
  EXPECT_EQ(grid.CellSpan(0, 1).Y, 3) << "one link for the slip's three rows";

  const std::string target = folder_.File(std::string("完税证明（") + kThreeRowSlip + "）.pdf");
  IssueThreeRowSlip(target);
  EXPECT_EQ(files_.Asked().at(0).fileName, std::string("完税证明（") + kThreeRowSlip + "）.pdf");
  EXPECT_EQ(Posted(kDetailLimit).size(), 1u);
  const auto issues = Posted(kIssue);
  ASSERT_EQ(issues.size(), 2u) << "three rows in groups of at most two";
  EXPECT_THAT(IssuedMessage(issues[0]), HasSubstr("ZS20240002"));
  EXPECT_THAT(IssuedMessage(issues[0]), ::testing::Not(HasSubstr("ZS20240003")));
  EXPECT_THAT(IssuedMessage(issues[1]), HasSubstr("ZS20240003"));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"开具成功"});

  const std::string second = folder_.File(std::string("完税证明（") + kThreeRowSlip + "）(1).pdf");
  ASSERT_TRUE(std::filesystem::exists(target));
  ASSERT_TRUE(std::filesystem::exists(second));
  EXPECT_EQ(FileMode(target), 0600u);
  const std::string text = rtl::testing::RunCommand("pdftotext -layout " + rtl::testing::ShellQuote(target) + " -").output;
  for (const char* shown : {kThreeRowSlip, "￥10,000.00", "（大写）壹万元整", "第 1 次打印", "4403052400001101",
                            "2024-02-01至2024-02-29"}) {
    EXPECT_THAT(text, HasSubstr(shown));
  }
  EXPECT_THAT(rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(second) + " -").output,
              HasSubstr("4403052400001102"));
  // The area padded to six, the total's commas dropped.
  EXPECT_EQ(QrText(target, folder_.Path()),
            "https://etax.example.gov.cn/wszmcy,440300,4403052400001101,91440300MA5FXK7Q2B,10000.00,null\n");
  // In 4403 the office's seal picture is printed by the report: fetched, no e-seal asked for.
  EXPECT_FALSE(Posted(kSealPicture).empty());
  EXPECT_TRUE(Posted(kAreaSeal).empty());
  const std::vector<std::string> pictures = PictureLines(target);
  EXPECT_EQ(pictures.size(), 3u) << "seal, QR code and title";
  EXPECT_THAT(pictures, ::testing::Contains(::testing::ContainsRegex("^ *1 +[0-9]+ +image +640 +70 ")))
      << "the title picture on page 1";
  // Kept in the build folder to be looked at.
  std::filesystem::copy_file(target, M7_BIN_DIR "/wszm_issued.pdf", std::filesystem::copy_options::overwrite_existing);

  ASSERT_EQ(grid.RowCount(), 2) << "the issued slip's rows are gone";
  EXPECT_EQ(grid.Cells(2, 1), kOneRowSlip);
  m7test::ExpectNotIn(host_->LogText(), {kCertificateNsrsbh, kCertificateNsrmc}, "log");
}

TEST_F(WszmIssueTest, InArea45TheGatewaySealsEachCertificateAndATakenNameIsSkipped) {
  const std::string target = folder_.File("证明.pdf");
  rtl::testing::WriteBytes(folder_.File("证明(1).pdf"), "taken");
  OpenAndSearch("45");
  IssueThreeRowSlip(target);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"开具成功"}) << Shown();
  EXPECT_EQ(Posted(kSealId).size(), 2u) << "the seal asked for before each certificate";
  EXPECT_EQ(Posted(kAreaSeal).size(), 2u);
  EXPECT_TRUE(Posted(kSealPicture).empty()) << "no printed seal picture outside its areas";
  EXPECT_EQ(rtl::testing::ReadBytes(folder_.File("证明(1).pdf")), "taken");
  for (const std::string& file : {target, folder_.File("证明(2).pdf")}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(PictureLines(file).size(), 3u) << "QR code, title and the gateway's seal";
    EXPECT_THAT(rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(file) + " -").output,
                HasSubstr("第 1 次打印"));
  }
  std::filesystem::copy_file(target, M7_BIN_DIR "/wszm_issued_45.pdf", std::filesystem::copy_options::overwrite_existing);
}

// Area 36 seals each certificate through the gateway: a refused seal counts the certificate as failed and
// leaves no file of it.
TEST_F(WszmIssueTest, InArea36ARefusedSealFailsTheCertificateAndWritesNoFile) {
  gateway::ScriptStep refused;
  refused.answer = {"ERROR", "null", "E5001", "签章服务暂停", ""};
  host_->Gateway().Script("dkdj/dzqz/jxdzqz", {refused});
  OpenAndSearch("36");
  const std::string target = folder_.File("area36.pdf");
  IssueThreeRowSlip(target);
  EXPECT_EQ(Posted(kIssue).size(), 2u);
  EXPECT_EQ(Posted("dkdj/dzqz/jxdzqz").size(), 2u) << Shown();
  ASSERT_EQ(ShownTexts().size(), 1u) << Shown();
  EXPECT_THAT(ShownTexts()[0], ::testing::StartsWith("本次共签章2张，成功0张，失败2张，失败原因为："));
  EXPECT_THAT(ShownTexts()[0], HasSubstr("签章服务暂停"));
  EXPECT_THAT(ShownTexts()[0], ::testing::EndsWith("请使用“税收完税证明（非印刷）补开”功能重新查询开具。"));
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("area36(1).pdf")));
}

// The merged layout: the slip's three consecutive months go as one row, in one request; the two detail
// lines the gateway returns for January and February print as one line.
TEST_F(WszmIssueTest, TheMergedLayoutIssuesOneRowAndPrintsConsecutiveMonthsAsOneLine) {
  OpenAndSearch("4403");
  const std::string target = folder_.File("merged.pdf");
  IssueThreeRowSlip(target, "rbHbys");
  const auto issues = Posted(kIssue);
  ASSERT_EQ(issues.size(), 1u) << Shown();
  EXPECT_THAT(IssuedMessage(issues[0]), HasSubstr("ZS20240001,ZS20240002,ZS20240003"));
  EXPECT_THAT(IssuedMessage(issues[0]), HasSubstr("2024-03-31"));
  const std::string text = rtl::testing::RunCommand("pdftotext -layout " + rtl::testing::ShellQuote(target) + " -").output;
  EXPECT_THAT(text, HasSubstr("2024-01-01至2024-02-29"));
  EXPECT_THAT(text, ::testing::Not(HasSubstr("2024-02-01至2024-02-29")));
}

// Region 37: no layout asked, the office column hidden; the collecting office of the slip is asked once
// and the gateway prints and seals each certificate there.
TEST_F(WszmIssueTest, InRegion37TheGatewayPrintsEachCertificateAtTheSlipsCollectingOffice) {
  OpenAndSearch("37");
  EXPECT_EQ(view_->Grid()->ColWidths(9), 0);
  const std::string target = folder_.File("region37.pdf");
  IssueThreeRowSlip(target, "");
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"开具成功"}) << Shown();
  EXPECT_EQ(Posted(kIssue).size(), 2u);
  EXPECT_EQ(Posted("dkdj/wszm/zsswjgcx").size(), 1u);
  const auto printed = Posted("dkdj/wszm/wszmdyqz");
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_THAT(rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(target) + " -").output,
              HasSubstr("(第1次打印)"));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("region37(1).pdf")));
  m7test::ExpectNotIn(host_->LogText(), {kCertificateNsrsbh, kCertificateNsrmc}, "log");
}

// The re-issue view: the voided certificates of the range are shown before the list, and "补开" prints
// each certificate of the gateway's print data with the print count of its reply.
TEST_F(WszmIssueTest, ReissueShowsTheVoidedCertificatesFirstAndPrintsTheRepliesCount) {
  auto* view = vcl::Create<velquor::TFrmWszmCd>(nullptr, "");
  view->SetBounds(0, 0, 1305, 675);
  view->Show();
  vcl::Application->ProcessMessages();
  size_t rowsWhenShown = 99;
  std::string voidedNumber;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmYzfWszmXx&>(form);
    rowsWhenShown = view->Rows().size();
    voidedNumber = dialog.Grid()->Cells(2, 1);
    dialog.btnOkClick(nullptr);
  });
  view->dtKjrqq->SetText("2024-04-01");
  view->dtKjrqz->SetText("2024-04-30");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(rowsWhenShown, 0u);
  EXPECT_EQ(voidedNumber, "24001099");
  ASSERT_EQ(view->Rows().size(), 2u) << Shown();
  EXPECT_EQ(view->Grid()->CellSpan(0, 1).Y, 2) << "one link for the slip's two certificates";

  const std::string target = folder_.File("补开.pdf");
  files_.Choose(target);
  driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // the reader hint
  host_->Application().Services().ui->ClearJournal();
  driver_.ClickCell(*view, "grdWszmCd", 0, 1);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"补开成功。"});
  ASSERT_EQ(Posted("dkdj/wszm/wszmbddy").size(), 1u);
  const std::string first = rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(target) + " -").output;
  EXPECT_THAT(first, HasSubstr("第 2 次打印"));
  EXPECT_THAT(first, HasSubstr("（大写）壹万元整"));
  const std::string second =
      rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(folder_.File("补开(1).pdf")) + " -").output;
  EXPECT_THAT(second, HasSubstr("4403052400001102"));
  EXPECT_THAT(second, HasSubstr("（大写）伍仟元整"));
  view->Free();
  m7test::ExpectNotIn(host_->LogText(), {kCertificateNsrsbh, kCertificateNsrmc}, "log");
}

}  // namespace
