// Delivered tax documents and the certificate printing web page end to end: the base services and the
// base views loaded by the host's loader, the documents view, its confirmation dialog and the web page
// compiled into this program as the business plug-in has them, and the
// gateway simulator in this process serving the demo scenario with the tax authority's files (a document's
// report template, the confirmation page), on the virtual clock. A document is rendered from the
// template the gateway hands over, sealed through the gateway in area "36" only; the confirmation page
// is fetched by its name and a route change ends the old confirmation before the new one is signed. The
// web pages start the browser manager (the stand-in beside the program) through the base views' exports,
// which shut it down after the last page closed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "certificate_host_suite.h"
#include "controls/nuv_check_box.h"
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
#include "rtl/tests/test_files.h"
#include "tax_authority_files.h"
#include "vcl/controls/web_browser.h"
#include "vcl/kernel/timer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "win/module.h"
#include "win/path.h"
#include "velquor/certificate/dzwsqrs_dialog.h"
#include "velquor/certificate/wszm/dzwssd_cx_view.h"
#include "velquor/certificate/wszm/wszmdy_web_view.h"
#include "host/zolvane/mutiproc_cef_intf.h"
#include "host/zolvane/page_call_entry.h"
#include "host/zolvane/zolvane_probe_intf.h"
#include "common/global_var_accessor.h"
#include "vcl/kernel/application.h"
#include "velquor/core/tests/pdf_probe.h"

namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using m7test::kCertificateNsrmc;
using m7test::kCertificateNsrsbh;

constexpr char kCertificateDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kDocumentTemplateTask[] = "dkdj/wssd/wsmbcx";
constexpr char kTemplateFileTask[] = "dkdj/xtgl/mbwjhq";
constexpr char kConfirmationSaveTask[] = "dkdj/wssd/qrsbc";
constexpr char kAreaSealTask[] = "dkdj/dzqz/jxdzqz";
constexpr char kWebPrintPage[] = "https://wszm.example.gov.cn/wszmdy/index";
constexpr char kLoginToken[] = "TOKEN-c3f1e2d9";

// A post's JSON body, handed over in UTF-8 or GBK.
json CertificatePostBody(const gateway::ReceivedPost& post) {
  const json utf8 = rtl::ParseJsonOrDiscarded(post.plainBody);
  return utf8.is_discarded() ? rtl::ParseJson(rtl::GbkToUtf8(post.plainBody)) : utf8;
}

class CertificateTest : public m7test::CertificateHostSuite {
protected:
  static void SetUpTestSuite() {
    StartCertificateHost({.hostScenario = kCertificateDemo,
                          .gatewayScenario = kCertificateDemo,
                          .plugins = {"libcarravel.so", "libostrane.so"},
                          .differs = {{"Velquor.wszmdyWebUrl", kWebPrintPage}}});
  }
  void SetUp() override {
    StartCase();
    m7gateway::ScriptTaxAuthorityFiles(host_->Gateway(), M7_SOURCE_DIR "/resources/scenarios");
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
    CertificateHostSuite::TearDown();
  }

  // The view after its confirmation check, listing the demo's documents of March 2024.
  void OpenAndSearch() {
    view_ = vcl::Create<velquor::TFrmDzwssdCx>(nullptr, "");
    view_->SetBounds(0, 0, 1305, 675);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !view_->tmrInit->Enabled(); }, 5000)) << Shown();
    view_->dtSdrqq->SetText("2024-01-01");
    view_->dtSdrqz->SetText("2024-03-31");
    view_->btnSearchClick(nullptr);
    ASSERT_GT(view_->Grid()->RowCount(), 1) << Shown();
    ASSERT_EQ(view_->Grid()->Cells(4, 1), "SDWS1") << Shown();
  }
  void Download(int row, const std::string& file) {
    host_->Application().Services().ui->ClearJournal();
    files_.Choose(file);
    view_->Grid()->OnClickCell(view_->Grid(), row, 9);
  }
  // The dialog as the view shows it, handed to answer; the text of the page it showed.
  std::string Sign(const std::function<void(velquor::TfrmDzwsqrs&)>& answer) {
    std::string page;
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<velquor::TfrmDzwsqrs&>(form);
      page = dialog.wb1->Document() != nullptr ? dialog.wb1->Document()->Body().InnerText() : "";
      answer(dialog);
      if (form.ModalResult() == vcl::mrNone) form.Close();
    });
    host_->Application().Services().ui->ClearJournal();
    view_->btnXyqdClick(nullptr);
    return page;
  }
  velquor::TFrmDzwssdCx* view_ = nullptr;
};

TEST_F(CertificateTest, ADeliveredDocumentIsRenderedFromTheTemplateTheGatewayHandsOver) {
  host_->Application().Services().platform->SetAreaCode("4403");
  OpenAndSearch();
  Download(1, folder_.File("通知书.pdf"));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"下载成功"});
  const auto asked = Posted(kDocumentTemplateTask);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(CertificatePostBody(asked[0]).value("data", ""), "SDWS1");
  const std::string text = velquor::testing::PdfText(folder_.File("通知书.pdf"));
  for (const char* shown : {"税务事项通知书", "深南税通〔2026〕1108号", "￥3,456.78", "叁仟肆佰伍拾陆元柒角捌分",
                            "企业职工基本养老保险费", "失业保险费", "2026年11月02日"}) {
    EXPECT_THAT(text, HasSubstr(shown));
  }
  EXPECT_THAT(text, ::testing::Not(HasSubstr("NULL")));
  // Kept in the build folder to be looked at.
  std::filesystem::copy_file(folder_.File("通知书.pdf"), M7_BIN_DIR "/gateway_delivered_document.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(velquor::testing::PdfImageCount(folder_.File("通知书.pdf")), 0) << "no seal outside area 36";
  EXPECT_TRUE(Posted(kAreaSealTask).empty());
  EXPECT_EQ(view_->Grid()->Cells(9, 1), "重新下载");
  m7test::ExpectNotIn(host_->LogText(), {kCertificateNsrsbh, kCertificateNsrmc, "3456.78"}, "log");
}

TEST_F(CertificateTest, InArea36TheDocumentIsSealedByTheGatewayAndARefusedSealLeavesNoFile) {
  host_->Application().Services().platform->SetAreaCode("36");
  OpenAndSearch();
  Download(1, folder_.File("sealed.pdf"));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"下载成功"});
  ASSERT_EQ(Posted(kAreaSealTask).size(), 1u);
  EXPECT_EQ(velquor::testing::PdfImageCount(folder_.File("sealed.pdf")), 1) << "the gateway's seal picture";
  EXPECT_THAT(velquor::testing::PdfText(folder_.File("sealed.pdf")), HasSubstr("税务事项通知书"));

  gateway::ScriptStep refused;
  refused.answer = {"ERROR", "null", "E5001", "签章服务暂停", ""};
  host_->Gateway().Script(kAreaSealTask, {refused});
  Download(2, folder_.File("refused.pdf"));
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0].rfind("下载失败 ", 0), 0u) << ShownTexts()[0];
  EXPECT_FALSE(std::filesystem::exists(folder_.File("refused.pdf")));
  EXPECT_EQ(view_->Grid()->Cells(9, 2), "下载");
}

TEST_F(CertificateTest, TheConfirmationPageComesFromTheGatewayAndARouteChangeEndsTheOldOneFirst) {
  OpenAndSearch();
  ASSERT_EQ(view_->Route(), 2) << "the demo's company receives its documents in the client";
  const std::string page = Sign([&](velquor::TfrmDzwsqrs& dialog) {
    driver_.Click(*dialog.chkMain);
    driver_.Click(*dialog.rbswj);
    dialog.btnOKClick(nullptr);
  });
  EXPECT_THAT(page, HasSubstr("社会保险费文书电子送达确认书")) << "[" << page << "]";
  EXPECT_THAT(page, ::testing::ContainsRegex("本单位同意自[0-9]{4}年[0-9]{2}月[0-9]{2}日起"));
  const auto fetched = Posted(kTemplateFileTask);
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(CertificatePostBody(fetched[0]).value("data", ""), "56S+5Lya5L+d6Zmp6LS55paH5Lmm55S15a2Q6YCB6L6+56Gu6K6k5LmmLmh0bWw=")
      << "the page's name as Base64 of its UTF-8 bytes";
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"签订成功"});
  const auto saves = Posted(kConfirmationSaveTask);
  ASSERT_EQ(saves.size(), 2u);
  const auto message = [](const gateway::ReceivedPost& post) {
    return rtl::Base64Decode(CertificatePostBody(post).value("data", "")).value_or("");
  };
  EXPECT_THAT(message(saves[0]), HasSubstr("<sfzzswwsdzsd>Y</sfzzswwsdzsd>"));
  EXPECT_THAT(message(saves[0]), HasSubstr("<wssdtj>2</wssdtj>"));
  EXPECT_THAT(message(saves[1]), HasSubstr("<sfzzswwsdzsd>N</sfzzswwsdzsd>"));
  EXPECT_THAT(message(saves[1]), HasSubstr("<wssdtj>1</wssdtj>"));
  m7test::ExpectNotIn(host_->LogText(), {kCertificateNsrsbh, kCertificateNsrmc}, "log");
}

// The stand-in browser manager the base views started, and its counts.
rtl::ComPtr<zolvane::IZolvaneProbe> BrowserManagerProbe() {
  using GetManager = void (*)(zolvane::IMutiProcCefInf**);
  const win::HMODULE library = win::LoadLibrary(win::ExtractFilePath(win::GetModuleFileName(0)) + "Zolvane.dll");
  auto get = library != 0 ? win::GetProcAddressAs<GetManager>(library, "GetMutiProcCefInf") : nullptr;
  rtl::ComPtr<zolvane::IMutiProcCefInf> manager;
  if (get != nullptr) get(reinterpret_cast<zolvane::IMutiProcCefInf**>(manager.ReleaseAndGetAddressOf()));
  rtl::ComPtr<zolvane::IZolvaneProbe> probe;
  rtl::Supports(manager, probe);
  return probe;
}

// What the page's call "getUserInfo" is answered.
std::string AskUserInfo(velquor::TFrmWszmdyWeb& view) {
  rtl::ComPtr<zolvane::IZolvaneBrowserProbe> page;
  if (!rtl::Supports(view.Page(), page)) return "(no page)";
  rtl::ComPtr<zolvane::ICefRequest> request;
  page->RaiseEvent("getUserInfo", {}, zolvane::kEventSyncCall, request);
  vcl::Application->ProcessMessages();
  return request->ReturnText();
}

TEST_F(CertificateTest, TwoWebPagesShareTheBrowserManagerWhichStopsAfterTheLastOneCloses) {
  rtl::ComPtr<zolvane::IZolvaneProbe> probe = BrowserManagerProbe();
  ASSERT_TRUE(probe) << "the browser manager stand-in is not beside the program";
  probe->ResetCounts();
  common::GetIGlobalVar()->SetToken(kLoginToken);
  std::vector<velquor::TFrmWszmdyWeb*> pages;
  for (int i = 0; i < 2; ++i) {
    pages.push_back(vcl::Create<velquor::TFrmWszmdyWeb>(nullptr, ""));
    pages.back()->SetBounds(0, 0, 1305, 675);
    pages.back()->Show();
    vcl::Application->ProcessMessages();
  }
  EXPECT_TRUE(ShownTexts().empty()) << Shown();
  EXPECT_EQ(probe->InitCount(), 2);
  const json user = rtl::ParseJsonOrDiscarded(AskUserInfo(*pages[0]));
  EXPECT_EQ(user, json({{"djxh", m7test::kCertificateDjxh},
                        {"nsrsbh", kCertificateNsrsbh},
                        {"dwMc", kCertificateNsrmc},
                        {"token", kLoginToken}}));

  pages[0]->Close();
  vcl::Application->ProcessMessages();
  EXPECT_EQ(probe->UninitCount(), 0) << "the other page still uses the manager";
  pages[1]->Close();
  vcl::Application->ProcessMessages();
  EXPECT_EQ(probe->UninitCount(), 1);
  for (velquor::TFrmWszmdyWeb* page : pages) page->Free();
  EXPECT_EQ(probe->UninitCount(), 1) << "a closed page's use is not given back twice";
  m7test::ExpectNotIn(host_->LogText(), {kCertificateNsrsbh, kCertificateNsrmc, kLoginToken}, "log");
}

// The stand-in's entry of that name, beside the program as the base views find the manager.
template <class Entry>
Entry CertificateBrowserEntry(const char* name) {
  const win::HMODULE library = win::LoadLibrary(win::ExtractFilePath(win::GetModuleFileName(0)) + "Zolvane.dll");
  return library != 0 ? win::GetProcAddressAs<Entry>(library, name) : nullptr;
}

// The page's calls as the page makes them, through the stand-in's test entry, and its navigations: a
// link away from the configured server is cancelled, a server's redirect is not asked about but the page
// it lands on gets neither the company nor the token.
TEST_F(CertificateTest, ThePageIsAnsweredAtItsServerAndKeptThere) {
  const auto call = CertificateBrowserEntry<zolvane::TDispatchPageCall>(zolvane::kDispatchPageCallEntry);
  const auto go = CertificateBrowserEntry<zolvane::TDispatchPageNavigation>(zolvane::kDispatchPageNavigationEntry);
  ASSERT_TRUE(call != nullptr && go != nullptr) << "the browser manager stand-in is not beside the program";
  common::GetIGlobalVar()->SetToken(kLoginToken);
  auto* view = vcl::Create<velquor::TFrmWszmdyWeb>(nullptr, "");
  view->SetBounds(0, 0, 1305, 675);
  view->Show();
  vcl::Application->ProcessMessages();
  const std::string notExists = "Function Name [getUserInfo] Not Exists! ";

  struct PageCall {
    int32_t kind;
    std::string name;
    std::vector<std::string> arguments;
    std::string answer;  // whole, or for kind 9 its end after the time
  };
  const std::string userInfo = R"({"djxh":"10114403000046211548","dwMc":"深圳市南山区云帆科技有限公司",)"
                               R"("nsrsbh":"91440300MA5FXK7Q2B","token":"TOKEN-c3f1e2d9"})";
  for (const PageCall& item : {PageCall{10, "getUserInfo", {}, userInfo}, PageCall{10, "GETUSERINFO", {}, userInfo},
                               PageCall{10, "getOther", {"x"}, "Function Name [getOther] Not Exists! "},
                               PageCall{5, "getUserInfo", {}, ""}, PageCall{9, "echo", {"a", "b"}, "参数：[a,b]"},
                               PageCall{9, "echo", {}, "参数：[]"}}) {
    std::string answer;
    ASSERT_TRUE(call(view->Page(), item.kind, item.name, item.arguments, answer)) << item.name;
    if (item.kind == zolvane::kEventAsyncCall) {
      EXPECT_THAT(answer, ::testing::StartsWith("收到异步请求")) << item.name;
      EXPECT_THAT(answer, ::testing::EndsWith(item.answer)) << item.name;
    } else {
      EXPECT_EQ(answer, item.answer) << item.kind << " " << item.name;
    }
  }

  struct Navigation {
    std::string url;
    bool redirect;
    bool arrives;
    bool answered;  // getUserInfo there
  };
  for (const Navigation& item : {Navigation{"https://other.example.cn/collect", false, false, true},
                                 Navigation{"http://wszm.example.gov.cn/wszmdy/index", false, false, true},
                                 Navigation{"https://wszm.example.gov.cn:8443/", false, false, true},
                                 Navigation{"https://wszm.example.gov.cn/wszmdy/list", false, true, true},
                                 Navigation{"https://other.example.cn/landing", true, true, false}}) {
    bool arrived = !item.arrives;
    ASSERT_TRUE(go(view->Page(), item.url, item.redirect, arrived)) << item.url;
    EXPECT_EQ(arrived, item.arrives) << item.url;
    std::string answer;
    ASSERT_TRUE(call(view->Page(), zolvane::kEventSyncCall, "getUserInfo", {}, answer));
    EXPECT_EQ(answer, item.answered ? userInfo : notExists) << item.url;
  }
  view->Close();
  vcl::Application->ProcessMessages();
  view->Free();
  m7test::ExpectNotIn(host_->LogText(), {kCertificateNsrsbh, kCertificateNsrmc, kLoginToken}, "log");
}

}  // namespace
