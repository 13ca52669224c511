// The report preview as the plug-in sets it up: texts, hidden buttons, zoom list, the pay button offered
// for bank-side vouchers, and the online-banking request it opens, its signature checked with the
// openssl command.

#include "velquor/core/preview_form_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/service_accessors.h"
#include "common/tests/fake_kjywr_info.h"
#include "host/platform_manager.h"
#include "host/sys_param.h"
#include "report/preview_form.h"
#include "report/report.h"
#include "rtl/ini_file.h"
#include "vcl/controls/button.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/menu_item.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/openssl_digest.h"
#include "velquor/core/tests/view_services.h"
#include "win/shell.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;

// Given to the company fake and used again in the expected signatures, so both sides must keep
// using this constant.
constexpr char kPreviewNsrsbh[] = "91440300MA5FXK7Q2B";

using testing::OpensslSha1;

// name=value pairs of the URL's query, in order.
std::vector<std::pair<std::string, std::string>> Query(const std::string& url) {
  // Splits at '&' and then at the first '='. For "x?a=1&b=" it returns a with "1" and b with empty
  // text. Values are returned as they stand in the URL, with no percent-decoding, and repeated
  // names are kept.
  std::vector<std::pair<std::string, std::string>> pairs;
  // Without a '?' find returns npos, and adding 1 wraps it to 0; the loop's start > 0 test then
  // ends at once and the list stays empty.
  size_t start = url.find('?') + 1;
  while (start > 0 && start < url.size()) {
    size_t end = url.find('&', start);
    if (end == std::string::npos) end = url.size();
    const std::string pair = url.substr(start, end - start);
    const size_t eq = pair.find('=');
    // A piece without '=' yields its whole text as both name and value, since npos + 1 is 0 here
    // too.
    pairs.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    // After the last pair end is the URL's size, so start passes it and the loop stops.
    start = end + 1;
  }
  return pairs;
}

// The fixture starts from a state in which paying works: the area's switch is on, a merchant and a
// web address are set, the key file is written and the shared values describe a bank-side voucher.
// Each test changes just what it is about, and does so before it makes the preview.
class PreviewSetupTest : public ::testing::Test {
protected:
  PreviewSetupTest() {
    host::HostConfig config = services.Config();
    config.areaCode = "4403";
    config.subAppFolders["M7"] = services.folder.Path() + "/M7/";
    platform = rtl::MakeCom<host::PlatformManager>(config);
    services.library->NamedRegister(host::IPlatformManager::IID, "Default", platform.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    company->SetKjywrbm(kPreviewNsrsbh);
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    common::ReleaseServiceAccessors();
    // The merchant is listed twice on purpose: the signature test expects "k3y&", so the first
    // entry must win. The '&' in that key shows that it enters the signature unescaped.
    WriteKeys(R"([{"merId":"898440348160001","key":"k3y&"},{"merId":"898440348160001","key":"second"}])");
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.push_back(request.verb + " " + request.target);
      return true;
    });
    // Keys are the area code, a slash and the name, so they must match the areaCode set above.
    differ->values = {{"4403/sdmsylzf", "Y"}, {"4403/merId", "898440348160001"}, {"4403/yldz", "https://pay.example.cn/gw"}};
    Values()->SetBool("yhdjkpzdy", true);
    Values()->SetString("dzsphm", "333036240900012345");
    Values()->SetString("zsjgdm", "14403040000");
  }
  ~PreviewSetupTest() override { win::SetShellOpener(nullptr); }

  // Puts an encrypted merchant key file into the area's folder, where the preview's code looks for
  // it. The plain text goes through a temporary file because EncryptFile works from file to file.
  void WriteKeys(const std::string& plain) {
    const std::string folder = services.folder.Path() + "/M7/AppComs/Difference/4403";
    fs::create_directories(folder);
    const std::string source = services.folder.Path() + "/plain.json";
    std::ofstream(source, std::ios::binary) << plain;
    // The file key comes from the velquor.ini beside the built binaries, so the test holds no copy
    // that could drift from the configured one.
    const std::string key =
        rtl::IniFile(std::string(M7_BIN_DIR) + "/velquor.ini").ReadString("OnlineBanking", "MerKeyFileKey", "");
    // A failed assertion leaves just this function: the constructor carries on, the failure is
    // recorded and the plain file stays in the folder.
    ASSERT_TRUE(services.host.baseFuncs->EncryptFile(source, folder + "/merKey.dat", 0, key));
    fs::remove(source);
  }
  rtl::ComPtr<host::ISharedValues> Values() {
    rtl::ComPtr<host::ISharedValues> values;
    services.host.sysParams->GetSharedValues(values);
    return values;
  }
  // The set-up looks at the switches and shared values when it runs, so a change made afterwards
  // does not show in this preview.
  std::unique_ptr<report::TfrxPreviewForm, vcl::Freer> NewPreview() {
    std::unique_ptr<report::TfrxPreviewForm, vcl::Freer> preview(vcl::Create<report::TfrxPreviewForm>(nullptr));
    SetUpPreviewForm(*preview);
    return preview;
  }
  // A name that finds no control counts as not shown, just like a hidden control.
  bool Shown(report::TfrxPreviewForm& preview, const char* name) {
    auto* control = dynamic_cast<vcl::TControl*>(preview.FindComponent(name));
    return control != nullptr && control->Visible();
  }
  // Reading empties the journal, so a test that loops over cases sees the warnings of the current
  // case alone.
  std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    services.host.ui->ClearJournal();
    return texts;
  }

  testing::ViewServices services;
  rtl::ComPtr<host::PlatformManager> platform;
  rtl::ComPtr<testing::FakeDiffer> differ = rtl::MakeCom<testing::FakeDiffer>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  std::vector<std::string> opened;
};

TEST_F(PreviewSetupTest, EveryPreviewGetsItsTextsHiddenButtonsAndZoomList) {
  report::TfrxReport report;
  ASSERT_TRUE(report.LoadFromBytes(R"(<report><page width="100" height="60" margin="5"></page></report>)"));
  bool seen = false;
  // ShowReport shows the preview as a modal form, so the checks run in this hook while it is open.
  // The cast to a reference throws if another kind of form turns up.
  vcl::SetModalHook([&](vcl::TCustomForm& form) {
    seen = true;
    auto& preview = dynamic_cast<report::TfrxPreviewForm&>(form);
    EXPECT_EQ(preview.Caption(), "打印预览");
    auto* print = dynamic_cast<vcl::TButton*>(preview.FindComponent("PrintB"));
    EXPECT_EQ(print->Caption(), "打印");
    EXPECT_EQ(print->Hint(), "打印（银行柜台缴费）");
    EXPECT_EQ(dynamic_cast<vcl::TButton*>(preview.FindComponent("PdfB"))->Caption(), "导出pdf");
    EXPECT_EQ(preview.ZoomCB->Hint(), "缩放");
    EXPECT_EQ(preview.PageE->Hint(), "当前页");
    EXPECT_TRUE(preview.PageE->NumbersOnly());
    for (const char* hidden : {"FullScreenBtn", "EmailB", "OutlineB", "ThumbB"}) EXPECT_FALSE(Shown(preview, hidden)) << hidden;
    // Shown looks for a TControl; menu items are therefore read through their own type. A missing
    // item would give a null pointer here, not a mere failure.
    for (const char* hidden : {"ExpandAllMI", "CollapseAllMI", "CopyCmd", "PasteCmd"}) {
      EXPECT_FALSE(dynamic_cast<vcl::TMenuItem*>(preview.FindComponent(hidden))->Visible()) << hidden;
    }
    std::vector<std::string> zooms;
    for (int i = 0; i < preview.ZoomCB->Items().Count(); ++i) zooms.push_back(preview.ZoomCB->Items()[i]);
    EXPECT_EQ(zooms, (std::vector<std::string>{"25%", "50%", "75%", "100%", "150%", "200%", report::kZoomPageWidth,
                                               report::kZoomWholePage}));
    EXPECT_TRUE(Shown(preview, "btnSdyljk"));
    EXPECT_TRUE(Shown(preview, "pnlHint"));
    // Ends the modal form so that ShowReport can return.
    preview.Close();
  });
  report.ShowReport();
  // The hook refers to local variables of this test and must not outlive it.
  vcl::SetModalHook(nullptr);
  // Without this check the test would pass with nothing checked if the hook were not called.
  EXPECT_TRUE(seen);
}

TEST_F(PreviewSetupTest, ThePayButtonNeedsTheAreasSwitchAndABankSideVoucher) {
  struct Case {
    const char* sdmsylzf;
    bool voucher;
    // The switch counts in either case, and an empty value is the same as "N". With the switch on
    // but no bank-side voucher the button is still held back.
    bool offered;
  } cases[] = {{"Y", true, true}, {"y", true, true}, {"N", true, false}, {"", true, false}, {"Y", false, false}};
  for (const Case& c : cases) {
    differ->values["4403/sdmsylzf"] = c.sdmsylzf;
    Values()->SetBool("yhdjkpzdy", c.voucher);
    auto preview = NewPreview();
    EXPECT_EQ(Shown(*preview, "btnSdyljk"), c.offered) << c.sdmsylzf << c.voucher;
    EXPECT_EQ(Shown(*preview, "pnlHint"), c.offered) << c.sdmsylzf << c.voucher;
    // The print button's hint names the bank counter just when online payment is offered beside it
    // as the other way to pay.
    EXPECT_EQ(dynamic_cast<vcl::TButton*>(preview->FindComponent("PrintB"))->Hint(),
              c.offered ? "打印（银行柜台缴费）" : "打印");
  }
}

TEST_F(PreviewSetupTest, PayingOpensTheSignedRequestAndTellsTheView) {
  auto preview = NewPreview();
  vcl::driver::TestDriver driver;
  driver.Click(*preview, "btnSdyljk");
  ASSERT_EQ(opened.size(), 1u);
  // Cuts off "open ", the verb and its space, which are 5 characters.
  const std::string url = opened[0].substr(5);
  EXPECT_EQ(opened[0].substr(0, 5), "open ");
  // rfind with position 0 can match at the start alone, so this tests for a prefix.
  EXPECT_EQ(url.rfind("https://pay.example.cn/gw?payerRegistrationCode=", 0), 0u) << url;
  const auto query = Query(url);
  std::vector<std::string> names;
  std::map<std::string, std::string> value;
  for (const auto& [name, v] : query) {
    names.push_back(name);
    value[name] = v;
  }
  // The order of the parameters is checked as well as their names; a map alone would lose it.
  EXPECT_EQ(names, (std::vector<std::string>{"payerRegistrationCode", "payableVoucherNo", "taxAuthorityCode", "merId",
                                             "reqMsgId", "payPlatformId", "payPlatformCode", "payWay", "timestamp",
                                             "sign"}));
  EXPECT_EQ(value["payerRegistrationCode"], kPreviewNsrsbh);
  EXPECT_EQ(value["timestamp"].size(), 14u);
  EXPECT_FALSE(value["reqMsgId"].empty());
  // The signed text is the values in query order, joined without names or separators, with the
  // merchant's key at the end. The message id and the timestamp differ from run to run, so they
  // are taken from the URL itself; the other values are written out here.
  const std::string expected =
      OpensslSha1(std::string(kPreviewNsrsbh) + "333036240900012345" + "14403040000" + "898440348160001" + value["reqMsgId"] +
                      "6" + "mirex" + "2" + value["timestamp"] + "k3y&",
                  services.folder.Path());
  // OpensslSha1 returns a shorter text when the command gives no digest. Checking the length first
  // keeps that apart from a wrong signature.
  ASSERT_EQ(expected.size(), 40u);
  EXPECT_EQ(value["sign"], expected);
  // The view learns of the click through this shared value, and the preview closes with mrOk.
  EXPECT_EQ(Values()->GetInt("prewviewclickedyljk", 0), 1);
  EXPECT_EQ(preview->ModalResult(), vcl::mrOk);
  EXPECT_TRUE(Warnings().empty());
}

// The bank refuses such a request on its side; the preview still sends it and tells the view.
TEST_F(PreviewSetupTest, AMerchantWithoutAKeySignsWithAnEmptyKey) {
  // This merchant is not in the key file. The expected text therefore ends with the timestamp,
  // with nothing after it.
  differ->values["4403/merId"] = "898440300000009";
  auto preview = NewPreview();
  vcl::driver::TestDriver driver;
  driver.Click(*preview, "btnSdyljk");
  ASSERT_EQ(opened.size(), 1u);
  std::map<std::string, std::string> value;
  for (const auto& [name, v] : Query(opened[0].substr(5))) value[name] = v;
  EXPECT_EQ(value["sign"], OpensslSha1(std::string(kPreviewNsrsbh) + "333036240900012345" + "14403040000" +
                                           "898440300000009" + value["reqMsgId"] + "6" + "mirex" + "2" +
                                           value["timestamp"],
                                       services.folder.Path()));
  EXPECT_EQ(Values()->GetInt("prewviewclickedyljk", 0), 1);
  EXPECT_TRUE(Warnings().empty());
}

// An empty address and one with the file scheme must both end in the same warning.
TEST_F(PreviewSetupTest, NoWebAddressOpensNothing) {
  struct Case {
    const char* merId;
    const char* yldz;
    const char* warning;
  } cases[] = {
      {"898440348160001", "", "网银支付地址配置错误，无法进行网银支付。"},
      {"898440348160001", "file:///etc/passwd?", "网银支付地址配置错误，无法进行网银支付。"},
  };
  for (const Case& c : cases) {
    differ->values["4403/merId"] = c.merId;
    differ->values["4403/yldz"] = c.yldz;
    auto preview = NewPreview();
    vcl::driver::TestDriver driver;
    driver.Click(*preview, "btnSdyljk");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{c.warning})) << c.merId << c.yldz;
    // mrNone means the click did not close the preview, so the user can still print from it.
    EXPECT_EQ(preview->ModalResult(), vcl::mrNone);
  }
  // Checked after the loop, so it covers both cases: nothing was opened and the view was not told
  // of a payment.
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Values()->GetInt("prewviewclickedyljk", 0), 0);
}

}  // namespace
}  // namespace velquor
