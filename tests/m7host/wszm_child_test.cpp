// The national tax-ticket check and the re-print of certificates end to end, through the child: Carravel
// loaded by the host's loader in this process, the certificate service made by GUID through the host's
// service library, every post going through the child Brannoch (TLS 1 in the regional options) to the
// gateway simulator in this process, which serves the demo scenario and checks each post's signature.
// Waits run on the virtual clock. Afterwards neither the day's log nor the pipe log holds the run's names,
// identity numbers or Base64 texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/wszm_service_intf.h"
#include "common/service_accessors.h"
#include "demo_company.h"
#include "expect_not_logged.h"
#include "gateway/gateway_protocol.h"
#include "in_process_host.h"
#include "plugin_service.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "self_check_gateway.h"

namespace {

using nlohmann::json;

using m7test::demo::kDjxh;
using m7test::demo::kNsrsbh;
using m7test::demo::kNsrmc;
constexpr char kOffice[] = "14403050000";
constexpr char kKinds[] = "dkdj/wszm/qgsspzzlcx";
constexpr char kTicket[] = "dkdj/wszm/qgsspzcy";
constexpr char kReprints[] = "dkdj/wszm/wszmbdxxcx";
constexpr char kReprintData[] = "dkdj/wszm/wszmbddy";

// The TaxML root the gateway expects of a message: the attributes "bbh" before "xmlbh", blanks before
// the schema location and between its namespace and file as the message's kind has them.
std::string Root(const std::string& type, const std::string& schemaNumber, const std::string& blanksBeforeLocation,
                 const std::string& blankBeforeFile) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML xsi:type=\"" + type +
         "\" bbh=\"String\" xmlbh=\"String\" xmlmc=\"String\"" + blanksBeforeLocation +
         "xsi:schemaLocation=\"http://www.chinatax.gov.cn/dataspec/" + blankBeforeFile + "TaxMLBw_SBFZS_ZS_" +
         schemaNumber +
         "_Request_V1.0.xsd\" xmlns=\"http://www.chinatax.gov.cn/dataspec/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
}

using m7test::demo::Body;

// Every file of the pipe log: "Selvenk_" in the "Temp" folder beside the plug-in, the application
// folder, which is the current one while the host lives.
std::string PipeLogText() {
  std::string text;
  const std::filesystem::path folder = std::filesystem::current_path() / "Temp";
  if (!std::filesystem::exists(folder)) return text;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("Selvenk_")) text += m7test::ReadText(entry.path());
  }
  return text;
}

class WszmChildTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = m7test::demo::kScenario,
               .gatewayScenario = m7test::demo::kScenario,
               .plugins = {"libcarravel.so"},
               .differs = {{"SSLMethod", "smTLSv1"}}});
    // As a login does: the company taken, and the first question to the gateway, which starts the child
    // and settles on the form of the address that answers. Its answer does not matter here.
    common::GetIKjywrInfo()->SetDjxh(kDjxh);
    std::vector<std::string> failures;
    m7host::CheckGatewayCodeText(host_->Application(), [](const std::string&) {}, failures);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    service_ = m7host::PluginService<common::IWszmService>(host_->Application().Runtime().Library());
    ASSERT_NE(service_, nullptr) << host_->PluginStatuses();
    host_->RestartScenario();
    firstPost_ = host_->Gateway().Posts().size();
  }

  std::vector<gateway::ReceivedPost> Posts() const {
    std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    posts.erase(posts.begin(), posts.begin() + static_cast<std::ptrdiff_t>(firstPost_));
    return posts;
  }
  // The paths this test posted to, polls of answers that come later left out.
  std::vector<std::string> TaskPaths() const {
    std::vector<std::string> paths;
    for (const auto& post : Posts()) {
      if (!post.path.ends_with("fk")) paths.push_back(post.path);
    }
    return paths;
  }
  // The body of the first post to the task URL.
  json BodyOf(const std::string& url) const {
    for (const auto& post : Posts()) {
      if (post.path == gateway::RoutePath(url)) return Body(post);
    }
    return json::object();
  }
  // Its "data": the TaxML message as the gateway decoded it, in the bytes it was sent in.
  std::string MessageOf(const std::string& url) const {
    return rtl::Base64Decode(BodyOf(url).value("data", "")).value_or("");
  }

  // Every post signed with the settings' keys and answered; neither log holds any of the texts, nor any
  // stretch of the Base64 texts of the messages sent and the replies the scenario gives for the URLs.
  void ExpectSignedAndNothingLogged(std::vector<std::string> secrets, const std::vector<std::string>& urls) const {
    for (const auto& post : Posts()) {
      EXPECT_EQ(post.verdict, gateway::SignatureVerdict::kValid) << post.path;
      EXPECT_EQ(post.status, 200) << post.path;
    }
    const json tasks = rtl::ParseJson(m7test::ReadText(m7test::demo::kScenario))["gateway"]["tasks"];
    for (const std::string& url : urls) {
      for (const std::string& base64 :
           {BodyOf(url).value("data", ""), rtl::Base64Encode(tasks[url][0]["answer"]["data"].get<std::string>())}) {
        ASSERT_GE(base64.size(), 80u) << url;
        secrets.push_back(base64.substr(0, 40));
        secrets.push_back(base64.substr(base64.size() / 2, 40));
      }
    }
    const std::string log = host_->LogText();
    const std::string pipeLog = PipeLogText();
    // Each task went through the child: the pipe log names the address of its call.
    for (const std::string& url : urls) EXPECT_NE(pipeLog.find(gateway::RoutePath(url)), std::string::npos) << url;
    m7test::ExpectNotIn(log, secrets, "day's log");
    m7test::ExpectNotIn(pipeLog, secrets, "pipe log");
  }

  size_t firstPost_ = 0;
  rtl::ComPtr<common::IWszmService> service_;
};

// The check form's lists, loaded once; one certificate checked against the tax authority's records.
TEST_F(WszmChildTest, TheTicketCheckOffersTheNonPrintedCertificatesAndFillsTheCheckedTicket) {
  ASSERT_TRUE(service_->synQgsspzcypzzlCx(nullptr, true));
  // Loaded: a second call without force asks nothing.
  ASSERT_TRUE(service_->synQgsspzcypzzlCx(nullptr, false));
  rtl::ComPtr<common::ICode_Name_Items> kinds;
  rtl::ComPtr<common::ICode_Name_Items> prefixes;
  service_->GetPzzlList(kinds);
  service_->GetPzzgList(prefixes);
  // Of the bank receipt and the printed and non-printed certificates, only the non-printed kind.
  ASSERT_EQ(kinds->GetCount(), 1);
  EXPECT_EQ(kinds->GetCodeNameItem(0)->GetCode(), "000005013");
  EXPECT_EQ(kinds->GetCodeNameItem(0)->GetCodeName(), "税收完税证明（非印刷）");
  ASSERT_EQ(prefixes->GetCount(), 2);
  EXPECT_EQ(prefixes->GetCodeNameItem(1)->GetCode(), "44032");
  EXPECT_EQ(prefixes->GetCodeNameItem(1)->GetCodeName(), "(242)粤地证");
  // The host's area "4403" asked as six digits.
  EXPECT_EQ(MessageOf(kKinds),
            Root("SBFZSZS10329Request", "10329", " ", "") + "<zsSpcxVO><xzqh>440300</xzqh></zsSpcxVO></taxML>");
  EXPECT_EQ(BodyOf(kKinds).value("djxh", ""), kDjxh);

  rtl::ComPtr<common::IQgsspzcyspxxQueryCondition> condition;
  service_->NewQueryCondition(condition);
  condition->Setxzqh("440300");
  condition->SetzgswjgDm(kOffice);
  condition->Setnsrsbh(kNsrsbh);
  condition->Setnsrmc(kNsrmc);
  condition->SetpzzlDm(kinds->GetCodeNameItem(0)->GetCode());
  condition->SetpzzgDm(prefixes->GetCodeNameItem(0)->GetCode());
  condition->Setpzhm("24000001");
  condition->Setdzsphm("344036240300000101");
  condition->Setjehj("2400.00");
  rtl::ComPtr<common::IQgsspzcyspxxItem> ticket;
  rtl::ComPtr<common::IErrorInfo> error;
  service_->GetErrorInfo(error);
  ASSERT_TRUE(service_->synQgsspzcyspxxCx(condition.Get(), ticket, nullptr)) << error->GetMessage();
  // The condition went in its fields' order, the company's name in UTF-8.
  EXPECT_EQ(MessageOf(kTicket),
            Root("SBFZSZS10330Request", "10330", " ", "") + "<zsqgsspzcxVO><xzqh>440300</xzqh><zgswjgDm>14403050000" +
                "</zgswjgDm><nsrsbh>" + kNsrsbh + "</nsrsbh><nsrmc>" + kNsrmc + "</nsrmc><pzzlDm>000005013</pzzlDm>" +
                "<pzzgDm>44031</pzzgDm><pzhm>24000001</pzhm><dzsphm>344036240300000101</dzsphm><jehj>2400.00</jehj>" +
                "</zsqgsspzcxVO></taxML>");

  ASSERT_NE(ticket, nullptr);
  const std::vector<std::pair<std::string, std::string>> ticketFields = {
      {ticket->GetpzzlDm(), "000005013"},         {ticket->GetpzzgDm(), "44031"},
      {ticket->Getpzhm(), "24000001"},            {ticket->Getdzsphm(), "344036240300000101"},
      {ticket->Getjehj(), "2400.00"},             {ticket->Getnsrsbh(), kNsrsbh},
      {ticket->Getnsrmc(), kNsrmc},               {ticket->Getskgkmc(), "国家金库深圳市南山区支库"},
      {ticket->Getpzzlmc(), "税收完税证明（非印刷）"}, {ticket->Getpzzgmc(), "(241)粤地证"},
      {ticket->Getkprmc(), "张敏"},               {ticket->Getkprq(), "2026-03-12"},
      {ticket->GetpzztDm(), "02"},                {ticket->Getzfrmc(), ""},
      {ticket->Getzfrq(), ""},                    {ticket->Getzfyy(), ""}};
  for (size_t i = 0; i < ticketFields.size(); ++i) EXPECT_EQ(ticketFields[i].first, ticketFields[i].second) << i;
  std::string status;
  service_->GetPzztMc(ticket->GetpzztDm(), status);
  EXPECT_EQ(status, "开具");
  rtl::ComPtr<common::IQgsspzcyspxxPrintItem> print = ticket->GetPrintItem();
  ASSERT_NE(print, nullptr);
  const std::vector<std::pair<std::string, std::string>> printFields = {
      {print->Getxtsphm(), "44030524000001"},
      {print->Gettfrq(), "2026-03-12"},
      {print->Getzsjg(), "国家税务总局深圳市南山区税务局"},
      {print->Getnsrsbh(), kNsrsbh},
      {print->Getnsrmc(), kNsrmc},
      {print->Getdxje(), "贰仟肆佰元整"},
      {print->Getxxje(), "2400.00"},
      {print->Getypswrymc(), "国家税务总局深圳市南山区税务局"},
      {print->Getbz(), ""},
      {print->Getskmx(), "基本养老保险费 2026-01-01至2026-02-28 2400.00"}};
  for (size_t i = 0; i < printFields.size(); ++i) EXPECT_EQ(printFields[i].first, printFields[i].second) << i;

  EXPECT_EQ(TaskPaths(), (std::vector<std::string>{gateway::RoutePath(kKinds), gateway::RoutePath(kTicket)}));
  // The ticket check logs its steps under the service's name: the log checks below read a real log.
  EXPECT_NE(host_->LogText().find("TWszmService"), std::string::npos);
  ExpectSignedAndNothingLogged({kNsrsbh, kNsrmc, "张敏"}, {kKinds, kTicket});
}

// The certificates issued in a period, sorted by their e-tax-slip numbers as the view sorts them, and
// their print data for the second print.
TEST_F(WszmChildTest, IssuedCertificatesAreFoundSortedAndTheirPrintDataFetched) {
  json certificates;
  std::string error;
  ASSERT_TRUE(service_->synCxWszmBdxx(kDjxh, "2026-03-01", "2026-04-30", certificates, error, nullptr, 10, ""))
      << error;
  EXPECT_EQ(MessageOf(kReprints), Root("SBFZS10290Request", "10290", "  ", " ") +
                                      "<wszmsbfbdjbxxvo><pzhm></pzhm><djxh>" + kDjxh +
                                      "</djxh><kjrqq>2026-03-01</kjrqq><kjrqz>2026-04-30</kjrqz></wszmsbfbdjbxxvo>"
                                      "</taxML>");
  // The body pieced together: serial, registration number and data in this order.
  const json reprintsBody = BodyOf(kReprints);
  EXPECT_EQ(Posts().at(0).plainBody, "{\"yblsh\": " + reprintsBody["yblsh"].dump() + ",\"djxh\": \"" + kDjxh +
                                         "\",\"data\": " + reprintsBody["data"].dump() + "}");
  // The rows keep the reply's order, their keys in lower case.
  ASSERT_EQ(certificates.size(), 2u) << certificates.dump();
  EXPECT_EQ(certificates[0]["dzsphm"], "344036240400000201");
  EXPECT_EQ(certificates[1]["pzzldm"], "000005013");
  EXPECT_EQ(certificates[1]["kpjgdm"], kOffice);
  EXPECT_EQ(certificates[1]["nsrmc"], kNsrmc);
  service_->SortByKey(certificates, "dzsphm");
  ASSERT_EQ(certificates[0]["dzsphm"], "344036240300000101");

  json printData;
  std::string firstDzsphm;
  ASSERT_TRUE(service_->synBdwszm(kDjxh, kOffice, json::array({kOffice}), certificates, printData, firstDzsphm, error,
                                  nullptr, 10))
      << error;
  // One certificate element each in the sorted order, the company's name in UTF-8.
  const std::string message = MessageOf(kReprintData);
  EXPECT_EQ(message.rfind(Root("SBFZS10291Request", "10291", "  ", " ") + "<zsspxxsbfBdVO><djxh>" + kDjxh +
                              "</djxh><dzsphm>344036240300000101</dzsphm><pzzlDm>000005013</pzzlDm><pzzgDm>44031"
                              "</pzzgDm><pzhm>24000001</pzhm><tfrq>2026-03-12</tfrq><kpjgDm>14403050000</kpjgDm>"
                              "<jklxDm>1</jklxDm><sspkjbdbh>BD24000001</sspkjbdbh><lrrDm>14403050101</lrrDm>"
                              "<hjje>2400.00</hjje><nsrsbh>" + kNsrsbh + "</nsrsbh><nsrmc>" + kNsrmc +
                              "</nsrmc></zsspxxsbfBdVO><zsspxxsbfBdVO><djxh>",
                          0),
            0u)
      << message;
  EXPECT_TRUE(message.ends_with("<nsrmc>" + std::string(kNsrmc) + "</nsrmc></zsspxxsbfBdVO></taxML>")) << message;
  const json body = BodyOf(kReprintData);
  EXPECT_EQ(body.value("djxh", ""), kDjxh);
  EXPECT_EQ(body.value("swjgDm", ""), kOffice);
  EXPECT_EQ(body["swjgDmLb"], json::array({kOffice}));

  // Both certificates with their detail rows; the first detail's number, named in capitals in the reply.
  EXPECT_EQ(firstDzsphm, "344036240300000101");
  EXPECT_EQ(printData["dycs"], "2");
  ASSERT_EQ(printData["list"].size(), 2u) << printData.dump();
  EXPECT_EQ(printData["list"][0]["xtsphm"], "44030524000001");
  ASSERT_EQ(printData["list"][1]["mxlb"].size(), 1u);
  EXPECT_EQ(printData["list"][1]["mxlb"][0]["dzsphm"], "344036240400000201");
  EXPECT_EQ(printData["list"][1]["mxlb"][0]["skssq"], "2026-03-01至2026-03-31");

  EXPECT_EQ(TaskPaths(), (std::vector<std::string>{gateway::RoutePath(kReprints), gateway::RoutePath(kReprintData)}));
  ExpectSignedAndNothingLogged({kNsrsbh, kNsrmc}, {kReprints, kReprintData});
}

}  // namespace
