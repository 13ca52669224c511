// The main job as scripts/run plays it without options: one m7host process from start-up to logout on
// the composed main-job scenario, the simulator serving the same scenario through the child with its
// authority trusted, run in a folder of its own that gets one picture per step. Everything the run made
// there is the user's alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The steps of resources/scenarios/main_job.txt, in order.
constexpr const char* kSteps[] = {
    "security-notice", "operator-login",        "company-login",       "portal-start",          "home-page",
    "declaration",     "declaration-detail",    "agreement-debit",     "arrears-paid",          "payment-records",
    "tax-certificate", "certificate-list",      "certificate-reissued", "employee-registered", "registration-feedback",
    "employee-list",   "wage-declared",         "logout"};

// A step's place among kSteps, from 0.
size_t StepIndex(const std::string& name) {
  return static_cast<size_t>(std::find(std::begin(kSteps), std::end(kSteps), name) - std::begin(kSteps));
}

// A picture with something drawn on it: more than a background and one colour.
bool HasContent(const vcl::Surface& picture) {
  std::set<vcl::TColor> colours;
  for (int y = 0; y < picture.Height() && colours.size() < 3; ++y) {
    for (int x = 0; x < picture.Width() && colours.size() < 3; ++x) colours.insert(picture.Pixel(x, y));
  }
  return colours.size() >= 3;
}

// Whether the bottom rows of the picture, the host's status bar, are of one colour: no text in the bar.
bool PlainStatusBar(const vcl::Surface& picture) {
  constexpr int kStatusBarHeight = 24;
  const vcl::TColor first = picture.Pixel(0, picture.Height() - 1);
  for (int y = picture.Height() - kStatusBarHeight; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.Pixel(x, y) != first) return false;
    }
  }
  return true;
}

bool SamePicture(const vcl::Surface& one, const vcl::Surface& other) {
  if (one.Width() != other.Width() || one.Height() != other.Height()) return false;
  for (int y = 0; y < one.Height(); ++y) {
    for (int x = 0; x < one.Width(); ++x) {
      if (one.Pixel(x, y) != other.Pixel(x, y)) return false;
    }
  }
  return true;
}

// The arguments of each call of the outside components' operation ("IHdsbMgr.QueryRecords") that the
// run's output lists as "called: OPERATION [...]", in order.
std::vector<nlohmann::json> CallsIn(const std::string& output, const std::string& operation) {
  std::vector<nlohmann::json> calls;
  const std::string head = "m7host: called: " + operation + " ";
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(head, 0) == 0) calls.push_back(rtl::ParseJsonOrDiscarded(line.substr(head.size())));
  }
  return calls;
}

// The declaration records' first page as some listing loaded it, the clerk's declarations of the run (the
// record IDs their result fetches carried) first, newest first; the first row's items opened from it.
void ExpectOwnDeclarationsListedAndOpened(const std::string& output) {
  std::vector<std::string> own;
  for (const nlohmann::json& call : CallsIn(output, "IHdsbMgr.FetchDeclarationResult")) {
    ASSERT_TRUE(call.is_array() && call[0].contains("ID")) << call.dump();
    own.insert(own.begin(), call[0]["ID"].dump());
  }
  ASSERT_FALSE(own.empty()) << output;
  bool listed = false;
  for (const nlohmann::json& call : CallsIn(output, "IHdsbMgr.LoadSbjlByIds")) {
    const nlohmann::json& ids = call[0];
    if (!ids.is_array() || ids.size() < own.size()) continue;
    listed = listed || std::equal(own.begin(), own.end(), ids.begin(),
                                  [](const std::string& id, const nlohmann::json& page) { return page == id; });
  }
  EXPECT_TRUE(listed) << output;
  const std::vector<nlohmann::json> opened = CallsIn(output, "IHdsbMgr.LoadRecordItems");
  ASSERT_FALSE(opened.empty()) << output;
  // Declared in the same second, the view orders them among themselves.
  EXPECT_THAT(own, ::testing::Contains(opened.back()[0].get<std::string>()));
}

// The payment records were asked for the fee period of the arrears just debited and listed some.
void ExpectDebitedPeriodListed(const std::string& output) {
  const std::vector<nlohmann::json> debits = CallsIn(output, "IPaymentMgr.PayBySfxy");
  ASSERT_EQ(debits.size(), 1u) << output;
  const nlohmann::json& debited = debits[0][0];
  ASSERT_FALSE(debited.empty());
  const std::vector<nlohmann::json> queries = CallsIn(output, "IPaymentMgr.QueryJfjl");
  ASSERT_FALSE(queries.empty()) << output;
  EXPECT_EQ(queries.back()[0]["skssqq"], debited[0]["skssqq"]);
  EXPECT_EQ(queries.back()[0]["skssqz"], debited[0]["skssqz"]);
  EXPECT_THAT(output, Not(HasSubstr("shown: 未查询到缴费记录")));
}

// The people the clerk sent as additions are registered by the feedback the records fetch, and the
// employee list shows them all with the scenario's employees.
void ExpectRegisteredEmployeesListed(const std::string& output) {
  std::set<std::string> added;
  for (const nlohmann::json& call : CallsIn(output, "IZgjfdjMgr.SubmitGroup")) {
    for (const nlohmann::json& record : call[0]["list"]) {
      if (record["czlx"] == 1) added.insert(record["zjhm"].get<std::string>());
    }
  }
  ASSERT_FALSE(added.empty()) << output;
  EXPECT_FALSE(CallsIn(output, "IZgjfdjMgr.FetchFeedback").empty()) << output;
  bool listed = false;
  for (const nlohmann::json& call : CallsIn(output, "IEmployeeService.GetEmployeeRows")) {
    std::set<std::string> shown;
    for (const nlohmann::json& row : call[2]) shown.insert(row["zjhm"].get<std::string>());
    listed = listed || std::includes(shown.begin(), shown.end(), added.begin(), added.end());
  }
  EXPECT_TRUE(listed) << output;
}

// The certificates issued are kept by the gateway: the re-issue list asked after the issue holds them in
// the row the script re-issues, which the list's own rows do not reach.
void ExpectIssuedCertificatesReissued(const std::string& posts) {
  const size_t issued = posts.find("dkdj/wszm/zkwszmbc\n");
  const size_t listed = posts.find("dkdj/wszm/wszmbdxxcx\n", issued);
  ASSERT_NE(issued, std::string::npos) << posts;
  ASSERT_NE(listed, std::string::npos) << posts;
  EXPECT_NE(posts.find("dkdj/wszm/wszmbddy\n", listed), std::string::npos) << posts;
}

// The paths of the folders and files under root, relative to it (links not followed).
std::set<std::string> EntriesUnder(const std::filesystem::path& root) {
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    entries.insert(entry.path().lexically_relative(root).string());
  }
  return entries;
}

// Every folder the run made under root is the user's alone (0700), and every file it wrote there 0600: its
// settings, databases, logs, temporary files and pictures hold the company's data. What was there before
// the run is left out: the installation's folders and files (bin, resources, templates), linked or copied
// in, are not the client's to make.
void ExpectMadePrivate(const std::filesystem::path& root, const std::set<std::string>& before) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink() || before.contains(entry.path().lexically_relative(root).string())) continue;
    const fs::perms bits = entry.symlink_status().permissions() & fs::perms::mask;
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(bits));
    if (entry.is_directory()) {
      EXPECT_STREQ(mode, "700") << entry.path() << " is a folder the run made";
    } else {
      EXPECT_STREQ(mode, "600") << entry.path() << " is a file the run wrote";
    }
  }
}

class MainJobTest : public m7test::GatewayAppTest {};

TEST_F(MainJobTest, EveryStepPassesWithItsPicture) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/main_job.json").string();
  // The regional options are the composed scenario's, as scripts/run reads them.
  const std::string composed = folder_.File("main_job_composed.json");
  rtl::testing::WriteBytes(composed, m7scenario::ComposedScenarioText(scenario));
  const std::string posts = folder_.File("gateway.posts");
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"), posts);
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, composed);
  const std::string pictures = folder_.File("pictures");
  std::filesystem::create_directories(pictures);
  const std::set<std::string> installed = EntriesUnder(app_);
  const rtl::testing::CommandResult run = rtl::testing::RunCommand(
      "cd " + rtl::testing::ShellQuote(pictures) + " && " + rtl::testing::ShellQuote(app_ + "/m7host") +
      " --app-dir " + rtl::testing::ShellQuote(app_) + " --scenario " + rtl::testing::ShellQuote(scenario) +
      " --start-param nsrsbh=91440300MA5FXK7Q2B --bootstrap a=1 --script " +
      rtl::testing::ShellQuote((m7test::kBin / "resources/scenarios/main_job.txt").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int count = static_cast<int>(std::size(kSteps));
  std::vector<vcl::Surface> shots;
  for (int place = 1; place <= count; ++place) {
    const std::string name = kSteps[place - 1];
    EXPECT_THAT(run.output, HasSubstr("m7host: step " + std::to_string(place) + "/" + std::to_string(count) + " " +
                                      name + ": passed\n"));
    char file[64];
    std::snprintf(file, sizeof file, "%02d-%s.png", place, name.c_str());
    shots.push_back(vcl::Surface::LoadPng(pictures + "/" + file));
    EXPECT_TRUE(HasContent(shots.back())) << file;
  }
  EXPECT_THAT(run.output, Not(HasSubstr(": failed: "))) << run.output;
  // The certificate is pictured in its view (the frame, 1900 wide), not in the reader's hint; the logout
  // leaves a frame without the wage view.
  EXPECT_EQ(shots[StepIndex("tax-certificate")].Width(), 1900);
  EXPECT_FALSE(SamePicture(shots[StepIndex("wage-declared")], shots[StepIndex("logout")]));
  // The re-issue leaves its list as it was: its step pictures its result, the host's box.
  EXPECT_FALSE(SamePicture(shots[StepIndex("certificate-list")], shots[StepIndex("certificate-reissued")]));
  EXPECT_THAT(run.output, HasSubstr("m7host: shown: 补开成功。\n"));
  // The status bar named the company while it was logged in, and names none after the logout.
  EXPECT_FALSE(PlainStatusBar(shots[StepIndex("wage-declared")]));
  EXPECT_TRUE(PlainStatusBar(shots[StepIndex("logout")]));
  // What the clerk did shows in the lists that open after it: the declarations in the records and their
  // details, the arrears paid in the payment records, the people registered in the employee list.
  ExpectOwnDeclarationsListedAndOpened(run.output);
  ExpectDebitedPeriodListed(run.output);
  ExpectRegisteredEmployeesListed(run.output);
  // The notices come from the gateway as the portal starts, into the company's database that then exists:
  // their store reports no failure.
  EXPECT_THAT(Logs(), Not(HasSubstr("[异常]TTzggDaoImpl.")));
  gateway.Stop();
  EXPECT_THAT(rtl::testing::ReadBytes(posts), HasSubstr("dkdj/xtgl/tzggcx\n"));
  ExpectIssuedCertificatesReissued(rtl::testing::ReadBytes(posts));
  // The operator's password and the employees' names and numbers stay out of the log.
  m7test::ExpectNotIn(Logs(), {"Demo1234", "张伟", "110101199003070011", "陈思远"}, "log");
  // The user's settings folder among them, whichever writer made it first.
  EXPECT_FALSE(installed.contains("AppComs/User"));
  EXPECT_TRUE(std::filesystem::is_directory(app_ + "/AppComs/User"));
  ExpectMadePrivate(app_, installed);
  ExpectMadePrivate(pictures, {});
}

}  // namespace
