// Tax-payment certificates end to end: Carravel loaded by the host's loader in this process, the
// certificate service made by GUID through the host's service library, posting with TLS verified to the
// gateway simulator in this process, which serves the demo scenario; every wait runs on the virtual
// clock. The fees of two declaration numbers are sent and fetched later, merged, issued as one
// certificate whose detail rows are merged in turn, its collecting office asked, and the certificate
// drawn by the gateway from the print data comes back as a PDF kept in the build folder. Files sealed by
// the gateway come back with the seal picture on their first page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/seal_service_intf.h"
#include "common/intf/wszm_service_intf.h"
#include "common/service_accessors.h"
#include "demo_company.h"
#include "expect_not_logged.h"
#include "gateway/gateway_protocol.h"
#include "in_process_host.h"
#include "plugin_service.h"
#include "rtl/base64.h"
#include "rtl/clock.h"
#include "rtl/encoding.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace {

using nlohmann::json;

using m7test::demo::kDjxh;
using m7test::demo::kNsrsbh;
using m7test::demo::kNsrmc;
constexpr char kFees[] = "dkdj/wszm/kkjwszmcx";
constexpr char kIssue[] = "dkdj/wszm/zkwszmbc";
constexpr char kSealed[] = "dkdj/wszm/wszmdyqz";
constexpr char kSealedByOffice[] = "dkdj/dzqz/hbdzqz";
// A PDF as the gateway hands certificate files over (their pages do not matter to the gateway road).
constexpr char kPlainPdf[] = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
// A one-page notice as the views make one to be sealed: text, no picture.
constexpr char kNotice[] = M7_SOURCE_DIR "/tests/m7host/data/notice.pdf";
constexpr char kNoticeText[] = "Payment notice 2024-03";

unsigned Mode(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// What `pdftotext` reads from the file.
std::string PdfText(const std::string& path) {
  return rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(path) + " -").output;
}

// The pictures of the file as `pdfimages -list` lists them, its two header lines left out.
std::string PdfPictures(const std::string& path) {
  std::string listing = rtl::testing::RunCommand("pdfimages -list " + rtl::testing::ShellQuote(path)).output;
  for (int header = 0; header < 2; ++header) listing.erase(0, listing.find('\n') + 1);
  return listing;
}

// One seal picture, as the demo's (160 × 160 pixels, stored as JPEG), on page 1.
const ::testing::Matcher<std::string> kOneSealOnPageOne =
    ::testing::MatchesRegex("\\s*1\\s+0\\s+image\\s+160\\s+160\\s+rgb\\s+3\\s+8\\s+jpeg.*\n");

using m7test::demo::Body;

class WszmGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so"}});
    WarmUp();
  }
  // The process's first post fails on the bracketed form of the address and switches to the plain one,
  // as a session's first post does; a direct task whose answer does not matter.
  static void WarmUp() {
    auto comm = m7host::PluginService<common::INetCommIntf>(host_->Application().Runtime().Library());
    if (comm == nullptr) return;
    rtl::ComPtr<common::TRequest> request;
    comm->NewRequest(request);
    request->SetTaskId("0221");
    request->SetSerialNo("warm-up");
    request->SetBody(R"({"yblsh":"warm-up"})");
    comm->HttpPost(request.Get(), nullptr, 0, {});
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    common::GetIKjywrInfo()->SetDjxh(kDjxh);
    firstPost_ = host_->Gateway().Posts().size();
    service_ = m7host::PluginService<common::IWszmService>(host_->Application().Runtime().Library());
    ASSERT_NE(service_, nullptr) << host_->PluginStatuses();
  }

  // The posts from this test's first on whose path is the task URL's.
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url) const {
    std::vector<gateway::ReceivedPost> found;
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    for (size_t i = firstPost_; i < posts.size(); ++i) {
      if (posts[i].path == gateway::RoutePath(url)) found.push_back(posts[i]);
    }
    return found;
  }
  // The Base64 "data" of the first post to the URL.
  std::string SentData(const std::string& url) const {
    const auto posts = PostsTo(url);
    return posts.empty() ? "" : Body(posts[0]).value("data", "");
  }

  // The fee rows of the two declaration numbers, both sent before either is fetched; the fetches go on
  // the virtual clock until each is answered. The answers of each send's fetches in order.
  json FeesOfTwoDeclarations(std::map<std::string, std::vector<int32_t>>& answers) {
    const std::vector<std::string> declarations = {"SBH202401", "SBH202402"};
    std::map<std::string, std::string> serialNos;
    std::string error;
    for (const std::string& sbh : declarations) {
      EXPECT_TRUE(service_->synCxSswszmRquest(kDjxh, "2026-01-01", "2026-02-28", sbh, serialNos[sbh], error, "", ""))
          << error;
    }
    json rows = json::array();
    for (int round = 0; round < 6 && rows.size() < declarations.size(); ++round, rtl::Sleep(2000)) {
      for (const std::string& sbh : declarations) {
        if (!answers[sbh].empty() && answers[sbh].back() != 1) continue;
        json fetched;
        answers[sbh].push_back(service_->synCxSswszmRquestFk(serialNos[sbh], fetched, error));
        if (answers[sbh].back() == 0) rows.insert(rows.end(), fetched.begin(), fetched.end());
      }
    }
    return rows;
  }

  size_t firstPost_ = 0;
  rtl::ComPtr<common::IWszmService> service_;
};

TEST_F(WszmGatewayTest, FeesOfTwoDeclarationsAreMergedIssuedAndTheSealedCertificateKeptAsPdf) {
  // The fees, sent and fetched later: each send took the scenario's next answer.
  std::map<std::string, std::vector<int32_t>> answers;
  const json fees = FeesOfTwoDeclarations(answers);
  EXPECT_EQ(answers["SBH202401"], (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(answers["SBH202402"], (std::vector<int32_t>{1, 1, 0}));
  ASSERT_EQ(fees.size(), 2u) << fees.dump();
  const auto sends = PostsTo(kFees);
  ASSERT_EQ(sends.size(), 2u);
  for (size_t i = 0; i < sends.size(); ++i) {
    const std::string message = rtl::Base64Decode(Body(sends[i]).value("data", "")).value_or("");
    EXPECT_NE(message.find(i == 0 ? "SBH202401" : "SBH202402"), std::string::npos) << i;
  }
  EXPECT_EQ(PostsTo(std::string(kFees) + "fk").size(), 5u);

  // January and February of one entry date merge into one row.
  json merged;
  std::string error;
  ASSERT_TRUE(service_->MergeWszmKj(fees, merged, error)) << error;
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0]["skssqq"], "2026-01-01");
  EXPECT_EQ(merged[0]["skssqz"], "2026-02-28");
  EXPECT_EQ(merged[0]["sjje"], "2400");
  EXPECT_EQ(merged[0]["zsuuid"], "ZS20240001,ZS20240002");

  // The issue: one certificate with both periods' detail rows, which merge into one.
  json certificates;
  std::string firstDzsphm;
  ASSERT_TRUE(service_->synBczksswszmxx(kDjxh, "000001", "", "14403050000", json::array(), merged, certificates,
                                        firstDzsphm, error, nullptr, 0, "", ""))
      << error;
  EXPECT_EQ(firstDzsphm, "344036240300000101");
  ASSERT_EQ(certificates.size(), 1u);
  EXPECT_NE(rtl::Base64Decode(SentData(kIssue)).value_or("").find("ZS20240001,ZS20240002"), std::string::npos);
  json certificate = certificates[0];
  json details;
  ASSERT_TRUE(service_->MergeWszmDy(certificate["mxlb"], details, error)) << error;
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0]["skssq"], "2026-01-01至2026-02-28");
  EXPECT_EQ(details[0]["sjtje"], "2400");
  certificate["mxlb"] = details;

  // The collecting office of the certificate's e-tax slip.
  json offices;
  ASSERT_TRUE(service_->queryZsswjgdms(kDjxh, firstDzsphm, offices, error)) << error;
  ASSERT_EQ(offices.size(), 1u);
  EXPECT_EQ(offices[0]["zsswjgdm"], "14403050000");

  // Sealed by the gateway: the print document sent holds the company, the first print and the merged
  // period; the PDF that came back is the user's alone.
  const std::string pdf = (m7test::kBin / "wszm_e2e.pdf").string();
  std::filesystem::remove(pdf);
  ASSERT_TRUE(service_->synSdwszmdyDzqz(kDjxh, firstDzsphm, offices[0]["zsswjgdm"], offices[0]["zsswjgmc"], "1", "1",
                                        pdf, certificate, error, nullptr, 0))
      << error;
  const std::string printDocument = rtl::Base64Decode(SentData(kSealed)).value_or("");
  for (const std::string& text : {std::string(kNsrmc), std::string("(第1次打印)"), std::string("2026-01-01至2026-02-28"),
                                  std::string("国家税务总局深圳市南山区税务局")}) {
    EXPECT_NE(printDocument.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(Mode(pdf), 0600u);
  const std::string shown = PdfText(pdf);
  for (const std::string& text : {std::string(kNsrmc), std::string("(第1次打印)"), std::string("2026-01-01至2026-02-28")}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  }

  // The day's log tells of the run but holds neither the company's identity nor any Base64 text of it.
  const std::string log = host_->LogText();
  EXPECT_NE(log.find("queryZsswjgdms"), std::string::npos);
  std::vector<std::string> secrets = {kNsrsbh, kNsrmc};
  std::vector<std::string> base64Texts = {rtl::Base64Encode(m7test::ReadText(pdf))};
  for (const char* url : {kFees, kIssue, kSealed}) base64Texts.push_back(SentData(url));
  for (const std::string& text : base64Texts) {
    secrets.push_back(text.substr(0, 40));
    secrets.push_back(text.substr(text.size() / 2, 40));
  }
  for (const std::string& secret : secrets) ASSERT_GE(secret.size(), 18u);
  m7test::ExpectNotIn(log, secrets, "day's log");
}

// A PDF sealed by the tax office's name ("0313"): the file goes up whole, the gateway's sealed PDF
// replaces it, its text kept and the seal picture added; a refusal keeps the file as it was and tells
// the gateway's text.
TEST_F(WszmGatewayTest, AFileSealedByTheOfficeIsReplacedAndARefusalKeepsIt) {
  auto seals = m7host::PluginService<common::ISealService>(host_->Application().Runtime().Library());
  ASSERT_NE(seals, nullptr);
  rtl::testing::TempFolder folder;
  const std::string file = folder.File("notice.pdf");
  const std::string unsealed = m7test::ReadText(kNotice);
  rtl::testing::WriteBytes(file, unsealed);
  ASSERT_EQ(PdfPictures(file), "");
  std::string error;
  ASSERT_TRUE(seals->synHbdzqz(file, "税务机关（盖章）", R"(["14403050000"])", error, nullptr, 0)) << error;
  const auto posts = PostsTo(kSealedByOffice);
  ASSERT_EQ(posts.size(), 1u);
  const json body = Body(posts[0]);
  EXPECT_EQ(rtl::Base64Decode(body.value("base64Pdf", "")).value_or(""), unsealed);
  EXPECT_EQ(body["swjgdmLb"], json::array({"14403050000"}));
  EXPECT_NE(PdfText(file).find(kNoticeText), std::string::npos) << PdfText(file);
  EXPECT_THAT(PdfPictures(file), kOneSealOnPageOne);
  const std::string sealed = m7test::ReadText(file);

  EXPECT_FALSE(seals->synHbdzqz(file, "税务机关（盖章）", R"(["14403050000"])", error, nullptr, 0));
  EXPECT_NE(error.find("签章服务暂不可用"), std::string::npos) << error;
  EXPECT_EQ(m7test::ReadText(file), sealed);
  EXPECT_EQ(host_->LogText().find(body.value("base64Pdf", "").substr(0, 40)), std::string::npos);
}

// Every sealing operation of the seal service against the demo scenario: the file comes back with its
// text and the seal picture, whether the task posts it as a body member or inside a message, and whether
// the gateway answers it plainly or inside an XML reply.
TEST_F(WszmGatewayTest, EverySealingTaskOfTheDemoStampsTheFileItWasSent) {
  auto seals = m7host::PluginService<common::ISealService>(host_->Application().Runtime().Library());
  ASSERT_NE(seals, nullptr);
  using Seal = std::function<bool(common::ISealService&, const std::string& file, std::string& error)>;
  const std::string office = "14403050000", offices = R"(["14403050000"])", keyWord = "税务机关（盖章）";
  const std::pair<const char*, Seal> cases[] = {
      {"qhdzqz", [&](auto& s, auto& f, auto& e) { return s.synQhdzqz(kDjxh, office, "", "S1", keyWord, f, e); }},
      {"sxdzqz",
       [&](auto& s, auto& f, auto& e) { return s.synSxdzqz(kDjxh, office, "Z99001004", "PZ1", f, e, "01", "pdf"); }},
      {"scdzqz", [&](auto& s, auto& f, auto& e) { return s.synScdzqz(kDjxh, f, keyWord, "S1", e); }},
      {"jjfzmdzqz", [&](auto& s, auto& f, auto& e) { return s.synxJJfzmDzqz(kDjxh, office, "a.pdf", f, keyWord, e); }},
      {"dzjkgz", [&](auto& s, auto& f, auto& e) { return s.synDzjkgz(kDjxh, f, keyWord, "S1", e); }},
      {"gxdzqz", [&](auto& s, auto& f, auto& e) { return s.synGxDzqz(kDjxh, f, keyWord, "S1", 100, 100, e); }},
      {"gzdzqz", [&](auto& s, auto& f, auto& e) { return s.synGzdzqz(office, "", "S1", keyWord, f, kDjxh, e); }},
      {"bjjfzmdzqz", [&](auto& s, auto& f, auto& e) { return s.synBjJfzmDzqz(kDjxh, office, "a.pdf", f, keyWord, e); }},
      {"dzqzzjfk", [&](auto& s, auto& f, auto& e) { return s.dzqz61(keyWord, f, kDjxh, offices, e); }},
      {"hndzqz", [&](auto& s, auto& f, auto& e) { return s.synHndzqz(f, keyWord, offices, e); }},
      {"zjdzqz", [&](auto& s, auto& f, auto& e) { return s.synZjdzqz(f, keyWord, offices, e); }},
      {"cqdzqz",
       [&](auto& s, auto& f, auto& e) {
         const bool stamped = s.synCqdzqz(f, office, "wszm");
         rtl::ComPtr<common::IErrorInfo> info;
         s.GetErrorInfo(info);
         e = info->GetMessage();
         return stamped;
       }},
      {"lndzqz", [&](auto& s, auto& f, auto& e) { return s.synLndzqz(f, keyWord, offices, e); }},
      {"hbdzqz", [&](auto& s, auto& f, auto& e) { return s.synHbdzqz(f, keyWord, offices, e); }},
      {"jxdzqz", [&](auto& s, auto& f, auto& e) { return s.synJxdzqz(f, keyWord, offices, e); }},
  };
  rtl::testing::TempFolder folder;
  for (const auto& [task, seal] : cases) {
    SCOPED_TRACE(task);
    const std::string file = folder.File(std::string(task) + ".pdf");
    rtl::testing::WriteBytes(file, m7test::ReadText(kNotice));
    std::string error;
    EXPECT_TRUE(seal(*seals, file, error)) << error;
    EXPECT_EQ(PostsTo(std::string("dkdj/dzqz/") + task).size(), 1u);
    EXPECT_NE(PdfText(file).find(kNoticeText), std::string::npos) << PdfText(file);
    EXPECT_THAT(PdfPictures(file), kOneSealOnPageOne);
  }
}

// The certificate files of an e-tax slip ("0144"): each PDF of the reply's list under its own number
// beside the name asked for, user-only.
TEST_F(WszmGatewayTest, TheCertificateFilesOfASlipAreWrittenUnderTheirNumbers) {
  const std::string pdf = rtl::Base64Encode(kPlainPdf);
  gateway::ScriptStep files;
  files.feedbackPath = "dkdj/wszm/wszmkjfk";
  files.polls = 1;
  files.answer = {"SUCCESS",
                  json(rtl::Base64Encode("<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><code>0</code>"
                                             "<message>成功</message><fileList><file>" + pdf + "</file><file>" + pdf +
                                             "</file></fileList></taxML>"))
                      .dump(),
                  "", "", ""};
  host_->Gateway().Script("dkdj/wszm/wszmkj", {files});
  rtl::testing::TempFolder folder;
  json names;
  std::string error;
  ASSERT_TRUE(service_->synWszmkjjbd("344036240300000101", folder.File("证明.pdf"), json::array({"14403050000"}), error,
                                     nullptr, names))
      << error;
  ASSERT_EQ(names.size(), 2u) << names.dump();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = names[i];
    EXPECT_EQ(name.rfind(folder.File(i == 0 ? "证明0001" : "证明0002"), 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".pdf")) << name;
    EXPECT_EQ(m7test::ReadText(name), kPlainPdf);
    EXPECT_EQ(Mode(name), 0600u) << name;
  }
  EXPECT_NE(rtl::Base64Decode(Body(PostsTo("dkdj/wszm/wszmkj").at(0)).value("data", "")).value_or("").find(
                "344036240300000101"),
            std::string::npos);
  EXPECT_EQ(host_->LogText().find(pdf.substr(0, 24)), std::string::npos);
}

}  // namespace
