/*
 * Checks the logout against a recording host that the fixture only refers to. The fixture sets up
 * a hall edition with two arrears, and the tests call FreeDLLProc twice, as the first call only
 * raises the counter. They then compare what was cleared, shown, logged and closed. A separate
 * test checks that InitCompany reaches no component.
 */
#include "pellidor/lifecycle/company_lifecycle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/json_parse.h"

namespace pellidor {
namespace {

constexpr char kLogoutDjxh[] = "10114403000046211548";

class CompanyLogoutTest : public ::testing::Test {
protected:
  // The host may carry counts from earlier tests, so the ones compared with fixed numbers are set
  // back to zero here.
  CompanyLogoutTest() {
    ResetLogoutCounterForTesting();
    host_.company->SetDjxh(kLogoutDjxh);
    host_.hall->hallEdition = true;
    host_.hall->clearError.clear();
    host_.hall->clears = 0;
    host_.platform->closes = 0;
    host_.ui->ClearJournal();
    host_.components.LoadScenario(rtl::ParseJson(R"({"paymentMgr": {"GetArrearsCount": {"result": 2}}})"));
  }
  // Leaves the counter at zero for tests that do not use this fixture.
  ~CompanyLogoutTest() override { ResetLogoutCounterForTesting(); }

  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& record : host_.ui->Journal()) texts.push_back(record.text);
    return texts;
  }
  // The recorded lines are not cleared by the fixture, so a test takes this count beforehand and
  // looks at the difference. Each line that is exactly "Close" adds one.
  size_t LocalDataCloses() const {
    size_t closes = 0;
    for (const std::string& line : host_.localData->Recorded().lines) closes += line == "Close";
    return closes;
  }

  pellidor::testing::PortalTestHost& host_ = pellidor::testing::ThePortalTestHost();
};

// The first logout follows the start: only from the second one is anything cleared, reminded or closed.
TEST_F(CompanyLogoutTest, SecondLogoutClearsRemindsAndCloses) {
  const size_t closesBefore = LocalDataCloses();
  EXPECT_TRUE(FreeDLLProc());
  EXPECT_EQ(host_.hall->clears, 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(host_.platform->closes, 0);
  EXPECT_EQ(LocalDataCloses(), closesBefore);

  EXPECT_TRUE(FreeDLLProc());
  EXPECT_EQ(host_.hall->clears, 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"存在未缴费的社保费欠费信息，为了避免影响待遇享受，请及时缴纳社保费。"});
  EXPECT_EQ(host_.platform->closes, 1);
  EXPECT_EQ(LocalDataCloses(), closesBefore + 1);
}

TEST_F(CompanyLogoutTest, FailedClearingIsLoggedAndTheLogoutGoesOn) {
  host_.hall->clearError = "清除失败。";
  // Replaces the fixture's two arrears with none, so the reminder cannot appear and the empty list
  // shows that a failed clearing brings up no message.
  host_.components.LoadScenario(rtl::ParseJson(R"({"paymentMgr": {"GetArrearsCount": {"result": 0}}})"));
  FreeDLLProc();
  // Drops the first logout's texts, so that those taken below come from the second alone.
  host_.TakeLogTexts();
  EXPECT_TRUE(FreeDLLProc());
  const auto logged = host_.TakeLogTexts();
  EXPECT_NE(std::find(logged.begin(), logged.end(), "清除数据失败：清除失败。"), logged.end());
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(host_.platform->closes, 1);
}

TEST_F(CompanyLogoutTest, OutsideTheHallEditionNothingIsCleared) {
  host_.hall->hallEdition = false;
  FreeDLLProc();
  FreeDLLProc();
  EXPECT_EQ(host_.hall->clears, 0);
  // The edition decides only about the clearing; the connections still close once.
  EXPECT_EQ(host_.platform->closes, 1);
}

TEST(CompanyLifecycleTest, InitCompanyDoesNothingAndAnswersTrue) {
  auto& host = pellidor::testing::ThePortalTestHost();
  // Compared as a difference, since earlier tests may have left calls in the journal.
  const size_t calls = host.components.journal->Calls().size();
  EXPECT_TRUE(InitCompany());
  EXPECT_EQ(host.components.journal->Calls().size(), calls);
}

}  // namespace
}  // namespace pellidor
