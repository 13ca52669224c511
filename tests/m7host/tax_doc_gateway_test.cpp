// The refund, document-delivery and support-platform services end to end: Carravel loaded by the host's
// loader in this process, its services made by GUID through the host's service library, posting with TLS
// verified to the gateway simulator in this process, which serves the demo scenario. Every wait of the
// transport (the follow-up's delay and interval) and of the tests runs on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/tax_doc_service_intf.h"
#include "common/intf/tfgl_service_intf.h"
#include "common/intf/zcpt_service_intf.h"
#include "demo_company.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_scenario.h"
#include "gateway/gateway_server.h"
#include "gateway_app.h"
#include "gateway_keys.h"
#include "host/host_application.h"
#include "plugin_service.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "scenario.h"
#include "transport_area.h"
#include "vcl/kernel/application.h"
#include "win/window.h"
#include "win/window_class.h"

namespace {

using nlohmann::json;

const std::string kDemoScenario = (m7test::kBin / "resources/scenarios/demo.json").string();
constexpr char kDocsFunction[] = "M7300-01-19-03-00";

// The URL of a task in the shipped task table (the build stores it ciphered; its source is plain).
std::string TaskUrl(const std::string& taskId) {
  const std::string table = m7test::ReadText(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml");
  std::smatch match;
  const std::regex row("<TaskID>" + taskId + "</TaskID>[\\s\\S]*?<URL>([^<]*)</URL>");
  return std::regex_search(table, match, row) ? match[1].str() : "";
}

// GatewayAppTest's linked application folder, kept for the whole suite.
class LinkedAppFolder : public m7test::GatewayAppTest {
public:
  void TestBody() override {}
  const std::string& Path() const { return app_; }
};

// The application folder, the simulator and the host with Carravel alone, made once for the suite on
// the main thread. Single posts go from the plug-in's own HTTP engine, batches through the transport's
// child; both verify the simulator's certificate against its authority, which the plug-in trusts.
class World {
public:
  World() {
    for (const auto& keys : m7gateway::ReadGatewayKeys((m7test::kBin / "carravel.ini").string(),
                                                       (m7test::kBin / "resources/config/host.ini").string())) {
      protocol.AddApplication(keys.appId, keys.secret, keys.aesKeyText);
    }
    gateway::LoadGatewayScenario(m7test::ReadText(kDemoScenario), protocol);
    server.Start();
    const std::string app = folder.Path();
    const json differ = {{"differs", {{{"code", "base.host"}, {"type", 0}, {"default", server.Url("/")},
                                       {"areas", json::array()}}}}};
    rtl::testing::WriteBytes(app + "/AppModules/MIREX/AppComs/Difference/Differ.json", differ.dump());
    const std::string settings = m7test::ReadText(m7test::kBin / "carravel.ini");
    rtl::testing::WriteBytes(app + "/carravel.ini",
                             std::regex_replace(settings, std::regex("RootCertFile=[^\r\n]*"),
                                                "RootCertFile=" + server.CaFile()));

    // The regional library is found under the program's folder or else the current one: the test
    // program's folder has none, the application folder has it.
    std::filesystem::current_path(app);
    const m7host::Scenario scenario = m7host::LoadScenario(kDemoScenario);
    host::HostApplicationOptions options;
    options.appDir = app;
    options.plugins = {"libcarravel.so"};
    options.adjustConfig = [scenario](host::HostConfig& config) { scenario.ApplyCompany(config); };
    application = std::make_unique<host::HostApplication>(options);
    switched = m7host::SwitchTransportArea(*application);
    // The company the host opened with is current, as after its login.
    Service<common::IKjywrInfo>()->SetDjxh(application->Config().djxh);
    WarmUp();
    scopedClock.emplace(clock);
    mainThread.emplace(clock);
  }
  ~World() {
    mainThread.reset();
    scopedClock.reset();  // the plug-in goes on the real clock, as it came
    application.reset();
    server.Stop();  // waits for the client's kept-alive connections
    std::filesystem::current_path(startFolder);
  }

  // Done once on the real clock, as a session starts: the process's first post, which fails on the
  // bracketed form of the address and switches to the plain one, and the first batch, which starts the
  // transport's child that carries batches. Both post a direct task; their answers do not matter.
  void WarmUp() {
    auto comm = Service<common::INetCommIntf>();
    rtl::ComPtr<common::TRequest> request;
    comm->NewRequest(request);
    request->SetTaskId("0221");
    request->SetSerialNo("warm-up");
    request->SetBody(R"({"yblsh":"warm-up"})");
    comm->HttpPost(request.Get(), nullptr, 0, {});
    const int32_t batch = comm->NewBatchNo();
    try {
      int32_t pending = 0;
      if (comm->AsynHttpPost(batch, request.Get())) comm->FetchAsynResponse(batch, request, pending, 0);
    } catch (const std::exception&) {
      // the batch's time-out, raised as the transport does
    }
    comm->ClearBatchNo(batch);
  }

  template <class I>
  rtl::ComPtr<I> Service() {
    return m7host::PluginService<I>(application->Runtime().Library());
  }

  // The posts from the n-th on whose path is the URL's.
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url, size_t from) const {
    std::vector<gateway::ReceivedPost> found;
    const std::vector<gateway::ReceivedPost> posts = protocol.Posts();
    for (size_t i = from; i < posts.size(); ++i) {
      if (posts[i].path == gateway::RoutePath(url)) found.push_back(posts[i]);
    }
    return found;
  }

  const std::filesystem::path startFolder = std::filesystem::current_path();
  rtl::VirtualClock clock;
  std::optional<rtl::ScopedClock> scopedClock;  // from the child's start on
  std::optional<rtl::VirtualClock::Participant> mainThread;
  LinkedAppFolder folder;
  gateway::GatewayServer server;
  gateway::GatewayProtocol protocol{server.Routes()};
  std::unique_ptr<host::HostApplication> application;
  bool switched = false;
};

class TaxDocGatewayTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    try {
      world_ = new World();
    } catch (const std::exception& failure) {
      setUpFailure_ = failure.what();
    }
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(world_, nullptr) << setUpFailure_;
    ASSERT_TRUE(world_->switched) << "the communication object did not take the host's area";
    // Each test from the scenario's first steps.
    gateway::LoadGatewayScenario(m7test::ReadText(kDemoScenario), world_->protocol);
    firstPost_ = world_->protocol.Posts().size();
  }

  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url) const { return world_->PostsTo(url, firstPost_); }

  static World* world_;
  static std::string setUpFailure_;
  size_t firstPost_ = 0;
};

World* TaxDocGatewayTest::world_ = nullptr;
std::string TaxDocGatewayTest::setUpFailure_;

using m7test::demo::GbkBody;

// The TaxML message (UTF-8) carried Base64-coded in a body's "data".
std::string SentMessage(const json& body) {
  return rtl::Base64Decode(body.value("data", "")).value_or("(no Base64)");
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(TaxDocGatewayTest, TheRefundApplicationIsAnsweredAfterOneNotYet) {
  auto refunds = world_->Service<common::ITfglServiceIntf>();
  ASSERT_NE(refunds, nullptr);
  const json jbxx = {{"jfrlxDm", "01"}, {"sqtfyy", "多缴"}};
  const json details = json::array({{{"zsxmDm", "10210"}, {"sjje", "100.00"}}});
  std::string lcslid, hdslid, isProce = "N", czbz = "1";
  const uint64_t before = world_->clock.Elapsed();
  ASSERT_TRUE(refunds->synBcsbftfztxx(jbxx, details, {{"zgswksDm", "14403050100"}}, json::array(),
                                      "10114403000046211548", lcslid, hdslid, isProce, czbz, nullptr, 0))
      << refunds->GetErrorMsg();
  EXPECT_EQ(lcslid, "LC44030520240305001");
  EXPECT_EQ(hdslid, "HD44030520240305001");
  // The send answered "10042", then one follow-up after the task's delay brought the answer.
  const auto sends = PostsTo(TaskUrl("0193"));
  const auto polls = PostsTo(TaskUrl("0193") + "fk");
  ASSERT_EQ(sends.size(), 1u);
  ASSERT_EQ(polls.size(), 1u);
  EXPECT_GE(world_->clock.Elapsed() - before, 2000u);
  // The body went in UTF-8 with the application message inside.
  const json body = rtl::ParseJson(sends[0].plainBody);
  EXPECT_EQ(body["djxh"], "10114403000046211548");
  EXPECT_NE(SentMessage(body).find("<zsxmDm>10210</zsxmDm>"), std::string::npos);
  EXPECT_EQ(rtl::ParseJson(polls[0].plainBody)["yblsh"], body["yblsh"]);
  for (const auto& post : {sends[0], polls[0]}) EXPECT_EQ(post.verdict, gateway::SignatureVerdict::kValid);
}

// A send-and-fetch pair: the caller fetches on its own clock until the gateway has the answer.
TEST_F(TaxDocGatewayTest, ASendAndFetchPairIsPolledOnTheVirtualClockUntilAnswered) {
  auto refunds = world_->Service<common::ITfglServiceIntf>();
  ASSERT_NE(refunds, nullptr);
  std::string serialNo;
  ASSERT_TRUE(refunds->SBFGL_SB_00130_Request({{"sxny", "202403"}, {"xzInfoList", json::array({{{"zsxmDm", "10210"}}})}},
                                              serialNo))
      << refunds->GetErrorMsg();
  json result;
  std::vector<int32_t> answers;
  const uint64_t before = world_->clock.Elapsed();
  while (answers.size() < 10) {
    answers.push_back(refunds->SBFGL_SB_00130_Response(serialNo, result));
    if (answers.back() != 1) break;
    rtl::Sleep(2000);
  }
  EXPECT_EQ(answers, (std::vector<int32_t>{1, 1, 0})) << refunds->GetErrorMsg();
  EXPECT_GE(world_->clock.Elapsed() - before, 4000u);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0]["jfjs"], "8000.00");
  ASSERT_EQ(result[0]["dcInfoList"].size(), 2u);
  EXPECT_EQ(result[0]["dcInfoList"][1]["jfbl"], "0.08");
  // Send and fetches on the task's one URL; the fetches carry the send's serial number only.
  const auto posts = PostsTo(TaskUrl("0267"));
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(GbkBody(posts[0])["yblsh"], serialNo);
  for (size_t i = 1; i < posts.size(); ++i) EXPECT_EQ(rtl::ParseJson(posts[i].plainBody), json({{"yblsh", serialNo}}));

  // The payment records: the fetches go to the task's follow-up URL; two records with a comment between
  // them, answered at the third fetch.
  gateway::LoadGatewayScenario(m7test::ReadText(M7_SOURCE_DIR "/tests/m7host/data/payment_records_gateway.json"),
                               world_->protocol);
  ASSERT_TRUE(refunds->SBFZS_ZS_10287_Request("10114403000046211548", "1", "01", "2024-01-01", "2024-01-31", "P1", "1",
                                              "14403050000", "X", serialNo))
      << refunds->GetErrorMsg();
  answers.clear();
  do {
    answers.push_back(refunds->SBFZS_ZS_10287_Response(serialNo, result));
    rtl::Sleep(2000);
  } while (answers.back() == 1 && answers.size() < 10);
  EXPECT_EQ(answers, (std::vector<int32_t>{1, 1, 0})) << refunds->GetErrorMsg();
  ASSERT_EQ(result.size(), 3u);  // the comment between the records stands as an empty record
  EXPECT_EQ(result[1], json::object());
  EXPECT_EQ(result[2]["pzxh"], "PZ20240201002");
  EXPECT_FALSE(result[2].contains("rkrq"));
  EXPECT_EQ(PostsTo(TaskUrl("0192") + "fk").size(), 3u);
}

TEST_F(TaxDocGatewayTest, AFetchTheGatewayNeverAnswersStaysNotYetAndRefusalsAreTold) {
  auto platform = world_->Service<common::IZcptServiceIntf>();
  ASSERT_NE(platform, nullptr);
  std::string serialNo;
  ASSERT_TRUE(platform->synInvokeZcpt({{"sqlx", "01"}}, serialNo)) << platform->GetErrorMsg();
  json result;
  int32_t answer = 1;
  for (int i = 0; i < 5 && answer == 1; ++i, rtl::Sleep(2000)) answer = platform->synInvokeZcptFk(serialNo, "result", result, true);
  ASSERT_EQ(answer, 0) << platform->GetErrorMsg();
  EXPECT_EQ(result["jgxx"], "已受理");

  gateway::ScriptStep never;
  never.sendAndFetch = true;
  never.neverAnswered = true;
  world_->protocol.Script(TaskUrl("0233"), {never});
  ASSERT_TRUE(platform->synInvokeZcpt({{"sqlx", "01"}}, serialNo));
  for (int i = 0; i < 5; ++i, rtl::Sleep(2000)) EXPECT_EQ(platform->synInvokeZcptFk(serialNo, "result", result, true), 1);

  gateway::ScriptStep refused;
  refused.answer = {"ERROR", "null", "E0233", "支撑平台不可用", ""};
  world_->protocol.Script(TaskUrl("0233"), {refused});
  EXPECT_FALSE(platform->synInvokeZcpt({{"sqlx", "01"}}, serialNo));
  EXPECT_NE(platform->GetErrorMsg().find("支撑平台不可用"), std::string::npos) << platform->GetErrorMsg();

  // A TaxML answer whose code is not "00000".
  gateway::ScriptStep declined;
  declined.sendAndFetch = true;
  declined.answer.data = json(rtl::Base64Encode("<taxML><code>E1302</code><message>缴费基数未核定</message></taxML>")).dump();
  world_->protocol.Script(TaskUrl("0267"), {declined});
  auto refunds = world_->Service<common::ITfglServiceIntf>();
  ASSERT_TRUE(refunds->SBFGL_SB_00130_Request({{"sxny", "202403"}}, serialNo));
  EXPECT_EQ(refunds->SBFGL_SB_00130_Response(serialNo, result), -1);
  EXPECT_EQ(refunds->GetErrorMsg(), "【E1302】缴费基数未核定");
}

TEST_F(TaxDocGatewayTest, ReceiptsForThreeDocumentsOfTwoWorkflowsGoAsTwoRequestsOfOneBatch) {
  auto docsService = world_->Service<common::ITaxDocService>();
  ASSERT_NE(docsService, nullptr);
  rtl::ComPtr<common::IErrorInfo> error;
  docsService->GetErrorInfo(error);
  rtl::ComPtr<common::ITaxDoc_qc> condition;
  docsService->NewDocQuery(condition);
  // The demo's documents delivered in 2024: three of two workflows.
  condition->Setsdrqq("2024-01-01");
  condition->Setsdrqz("2024-12-31");
  rtl::ComPtr<common::ITaxDocContentItems> docs;
  ASSERT_TRUE(docsService->QueryDocs(condition.Get(), docs, nullptr)) << error->GetMessage();
  ASSERT_EQ(docs->GetCount(), 3);
  EXPECT_EQ(docs->GetDocItem(1)->GetLCSLID(), "LC-B");

  rtl::ComPtr<common::ITaxDocDealItems> results;
  // The batch's requests go out through the child over real connections; each is open until answered,
  // so the caller's time-out on the virtual clock does not run out meanwhile.
  ASSERT_TRUE(docsService->ConfirmDocs(docs.Get(), results, nullptr)) << error->GetMessage();
  const auto posts = PostsTo(TaskUrl("0221"));
  ASSERT_EQ(posts.size(), 2u);
  std::multiset<size_t> documentsPerRequest;
  std::set<std::string> workflows;
  for (const auto& post : posts) {
    const std::string message = SentMessage(GbkBody(post));
    documentsPerRequest.insert(Count(message, "<dsdwsGridlb>"));
    workflows.insert(message.find("<lcslid>LC-A</lcslid>") != std::string::npos ? "LC-A" : "LC-B");
  }
  EXPECT_EQ(documentsPerRequest, (std::multiset<size_t>{1, 2}));
  EXPECT_EQ(workflows.size(), 2u);
  // One answer per request, in whichever order they came.
  ASSERT_EQ(results->GetCount(), 3);
  std::set<std::string> answered;
  for (int32_t i = 0; i < results->GetCount(); ++i) {
    EXPECT_EQ(results->GetDealItem(i)->GetCode(), "制作回证成功") << i;
    answered.insert(results->GetDealItem(i)->GetWSUUID());
  }
  EXPECT_EQ(answered, (std::set<std::string>{"WS1", "WS2", "WS3"}));

  // The write-off of the first document.
  rtl::ComPtr<common::ITaxDocContentItems> first;
  docsService->NewDocItems(first);
  first->Add(docs->GetDocItem(0).Get());
  ASSERT_TRUE(docsService->DeleteDocs(first.Get(), results, nullptr)) << error->GetMessage();
  ASSERT_EQ(results->GetCount(), 1);
  EXPECT_EQ(results->GetDealItem(0)->GetCode(), "回证销号成功");
}

TEST_F(TaxDocGatewayTest, TheDeliveryConfirmationIsCheckedAndSaved) {
  auto docsService = world_->Service<common::ITaxDocService>();
  ASSERT_NE(docsService, nullptr);
  bool valid = false;
  int32_t wssdtj = 0;
  ASSERT_TRUE(docsService->CheckDocsValid("10114403000046211548", valid, wssdtj, nullptr));
  EXPECT_TRUE(valid);
  EXPECT_EQ(wssdtj, 2);
  bool saved = false;
  ASSERT_TRUE(docsService->SaveDocs("10114403000046211548", "91440300MA5FXK7Q2B", "深圳市南山区云帆科技有限公司", "Y",
                                    "2", saved, nullptr));
  EXPECT_TRUE(saved);
  EXPECT_NE(SentMessage(GbkBody(PostsTo(TaskUrl("0220")).at(0))).find("<nsrmc>深圳市南山区云帆科技有限公司</nsrmc>"), std::string::npos);
}

// The home page's stand-in: keeps the to-do texts sent to it.
std::vector<std::string> todoTexts;

win::LRESULT TodoProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == 0x8511) todoTexts.emplace_back(reinterpret_cast<const char*>(lParam));
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

// Waits, idle on the virtual clock, until cond holds: time moves by the reminder's own waits. A real
// minute guards a reminder that never comes. cond runs at every slice of the wait and holds time while
// it runs, so it only reads what is at hand (no file, no parse).
bool IdleUntil(const std::function<bool()>& cond) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::mutex mutex;
  std::condition_variable never;
  std::unique_lock<std::mutex> lock(mutex);
  return rtl::CurrentClock().WaitFor(lock, never, rtl::kInfinite, [&] {
    return cond() || std::chrono::steady_clock::now() >= limit;
  }) && cond();
}

// Dispatches the main thread's messages until the home page has n texts.
bool TodoTextsArrive(size_t n) {
  return IdleUntil([n] {
    vcl::Application->ProcessMessages();
    return todoTexts.size() >= n;
  });
}

TEST_F(TaxDocGatewayTest, TheReminderSendsTheDateRangeOfNewDocumentsButNotAfterACompanySwitch) {
  todoTexts.clear();
  // The gateway's configuration enables the delivered documents' function.
  gateway::ScriptStep configuration;
  configuration.answer = {"SUCCESS", json({{"menuLb", {{{"menuDm", kDocsFunction}, {"jfrlxDm", "01"}}}}}).dump(), "null",
                          "", ""};
  world_->protocol.Script(TaskUrl("0164"), {configuration});
  auto settings = world_->Service<common::ISyspzxxIntf>();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->synSyspzxxCx(nullptr, true));
  ASSERT_TRUE(settings->IsFunctionEnabled(kDocsFunction));

  win::WNDCLASS windowClass;
  windowClass.lpfnWndProc = &TodoProc;
  windowClass.lpszClassName = "TaxDocGatewayHomePage";
  win::RegisterClass(windowClass);
  const win::HWND homePage =
      win::CreateWindow("TaxDocGatewayHomePage", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
  auto docsService = world_->Service<common::ITaxDocService>();
  auto company = world_->Service<common::IKjywrInfo>();
  const std::string djxh = company->GetDjxh();
  ASSERT_EQ(djxh, "10114403000046211548");

  // Another company becomes current while the first reminder's query runs: its text is dropped. A
  // reminder for that company, started once the first query was answered, hands its text over after the
  // first one's (the main thread takes them in the order the workers posted them).
  const std::string other = "10114403000099990001";
  docsService->RemindNewDocs(homePage);
  company->SetDjxh(other);
  const std::string feedbackUrl = TaskUrl("0218") + "fk";
  const auto answered = [&] { return PostsTo(feedbackUrl).size() >= 2; };
  ASSERT_TRUE(IdleUntil(answered));
  docsService->RemindNewDocs(homePage);
  ASSERT_TRUE(TodoTextsArrive(1));
  company->SetDjxh(djxh);
  EXPECT_EQ(todoTexts, (std::vector<std::string>{
                           "{\"funccode\": \"M7300-01-19-03-00\",\"funcparam\": \"sdrqq=2024-02-01;sdrqz=2026-12-08;\","
                           "\"message\": \"单位存在送达成功的电子文书，请及时下载查看。\",\"action\": \"add\"}"}));
  // Both queries asked for the documents not yet downloaded of the company current when they began.
  const auto queries = PostsTo(TaskUrl("0218"));
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(GbkBody(queries[0])["djxh"], djxh);
  EXPECT_EQ(GbkBody(queries[1])["djxh"], other);
  // The requests' company headers too, though the switch came while the first query was on its way.
  const auto djxhHeader = [](const gateway::ReceivedPost& post) {
    for (const auto& [name, value] : post.headers) {
      if (name == "djxh") return value;
    }
    return std::string();
  };
  EXPECT_EQ(djxhHeader(queries[0]), djxh);
  EXPECT_EQ(djxhHeader(queries[1]), other);
  for (const auto& query : queries) EXPECT_EQ(GbkBody(query)["xzzt"], "0");
  win::DestroyWindow(homePage);
}

}  // namespace
