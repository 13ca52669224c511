// A construction unit's declarations: ticked items grouped by tax office without regard to case, totals
// in whole cents with amounts that are no numbers adding 0, the project numbers of each declaration; and
// their submission against the component's stand-in on the virtual clock: the outcomes, the failures,
// the 90 passes 2000 ms apart and a declaration left at another status keeping them going.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/progress_view.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_declarations.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_submission.h"
#include "velquor/core/code_texts.h"

namespace velquor {
namespace {

// The office name is left blank, so a declaration takes its name from the callback unless a test
// sets one.
nlohmann::json DueItem(const std::string& office, const std::string& project, nlohmann::json yjfe) {
  return {{"zgswjgDm", office}, {"zgswjgMc", ""}, {"gcxmId", project}, {"yjfe", std::move(yjfe)}, {"sjly", "01"}};
}

std::string NameOfOffice(const std::string& code) { return "office " + code; }

TEST(CjdwDeclarationsTest, TickedItemsGroupByOfficeWithTotalsInCentsAndTheirProjects) {
  const nlohmann::json items = {DueItem("14403050000", "P1", "100.10"), DueItem("14403060000", "P2", 50),
                                DueItem("14403050000", "P1", "abc"),    DueItem("14403050000", "P1", "1e400"),
                                DueItem("14403050000", "P1", "0.205"),  DueItem("14403060000", "P3", "0.1")};
  // Position 9 lies outside the six items and is passed over. Position 5 is not ticked, so P3
  // stays out and the second declaration holds P2 alone.
  auto declarations = BuildCjdwDeclarations(items, {0, 1, 2, 3, 4, 9}, NameOfOffice);
  ASSERT_EQ(declarations.size(), 2u);
  EXPECT_EQ(declarations[0]["zgswjgDm"], "14403050000");
  EXPECT_EQ(declarations[0]["zgswjgMc"], "office 14403050000");
  // Positions 0, 2, 3 and 4. The items whose amounts are no numbers stay in the list although they
  // add nothing.
  EXPECT_EQ(declarations[0]["hdxxList"].size(), 4u);
  // In cents 10010 + 0 + 0 + 21 = 10031: "1e400" is beyond a double, and 0.205 is 20.5 cents,
  // rounded up to 21.
  EXPECT_DOUBLE_EQ(declarations[0]["zje"].get<double>(), 100.31);  // 100.10 + 0 + 0 + 0.21
  // Four items of the same project leave a single entry.
  EXPECT_EQ(declarations[0]["gcxmIdList"], nlohmann::json({"P1"}));
  EXPECT_EQ(declarations[0]["sbzt"], -1);
  EXPECT_EQ(declarations[0]["jkzt"], 0);
  EXPECT_EQ(declarations[0]["sjly"], "01");
  EXPECT_DOUBLE_EQ(declarations[1]["zje"].get<double>(), 50.0);
  EXPECT_FALSE(HoldsSeveralProjects(declarations));

  // Order of the first ticked item of each office; the office's name from that item; two projects.
  nlohmann::json twoProjects = items;
  // Item 5 moves to the first office and gets a name of its own. With the ticks in the order 1, 5,
  // 0, item 1 opens the first declaration and item 5 the second, so "南山" wins over the blank name
  // of item 0, and P3 comes before P1.
  twoProjects[5]["zgswjgDm"] = "14403050000";
  twoProjects[5]["zgswjgMc"] = "南山";
  declarations = BuildCjdwDeclarations(twoProjects, {1, 5, 0}, NameOfOffice);
  ASSERT_EQ(declarations.size(), 2u);
  EXPECT_EQ(declarations[0]["zgswjgDm"], "14403060000");
  EXPECT_EQ(declarations[1]["zgswjgMc"], "南山");
  EXPECT_EQ(declarations[1]["gcxmIdList"], nlohmann::json({"P3", "P1"}));
  EXPECT_TRUE(HoldsSeveralProjects(declarations));
}

TEST(CjdwDeclarationsTest, OfficeCodesCompareWithoutRegardToCase) {
  // The codes differ in case only, so 1 and 2 add up to 3 in one declaration.
  const nlohmann::json items = {DueItem("a1", "P1", 1), DueItem("A1", "P1", 2)};
  const auto declarations = BuildCjdwDeclarations(items, {0, 1}, NameOfOffice);
  ASSERT_EQ(declarations.size(), 1u);
  EXPECT_DOUBLE_EQ(declarations[0]["zje"].get<double>(), 3.0);
}

TEST(CjdwDeclarationsTest, DueAmountsInCents) {
  struct Case {
    nlohmann::json yjfe;
    int64_t cents;
  };
  // The comma in "1,234.5" is accepted as grouping. -0.005 is half a cent below zero and rounds
  // away to -1, while 0.004 is 0.4 of a cent and rounds to 0. Null, empty text and text that is no
  // number give 0, and the plain number 12 gives 1200.
  const Case cases[] = {{"1,234.5", 123450}, {-0.005, -1}, {0.004, 0}, {"abc", 0}, {"1e400", 0},
                        {nlohmann::json(), 0}, {"", 0},      {12, 1200}};
  for (const Case& each : cases) {
    EXPECT_EQ(DueAmountCents({{"yjfe", each.yjfe}}), each.cents) << each.yjfe.dump();
  }
}

// Runs the submission against a scripted component on a virtual clock, so that three minutes of
// passes can be checked without waiting for them.
class CjdwSubmissionTest : public ::testing::Test {
protected:
  CjdwSubmissionTest() : scoped(clock) {}

  // Declarations of the offices, as the view builds them.
  nlohmann::json Declarations(const std::vector<std::string>& offices) {
    nlohmann::json items = nlohmann::json::array();
    std::vector<size_t> ticked;
    for (const auto& office : offices) {
      // The position is noted before the item is added, so the ticks run 0, 1, 2 and every item is
      // ticked.
      ticked.push_back(items.size());
      items.push_back(DueItem(office, "P-" + office, 10));
    }
    return BuildCjdwDeclarations(items, ticked, NameOfOffice);
  }
  // Submits and answers the milliseconds the passes took.
  uint64_t Submit(nlohmann::json& declarations) {
    // The clock runs on from one call to the next, so only the difference tells how long this run
    // took.
    const uint64_t start = clock.TickCount64();
    SubmitCjdwDeclarations(*component, "10114403000046211548", declarations, progress.Get());
    return clock.TickCount64() - start;
  }
  size_t Fetches(const std::string& office) const {
    size_t count = 0;
    for (const auto& call : journal->CallsOf("ICjdwSbfSbIntf.FetchSubmitResult")) {
      // The comparison adds 1 for each recorded call whose declaration belongs to the office.
      count += call.arguments[0]["zgswjgDm"] == office;
    }
    return count;
  }

  // The order of these members matters: scoped is built on clock and component on journal, so each
  // must come after what it uses, and is destroyed before it.
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped;
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedCjdwSbfSb> component = rtl::MakeCom<host::ScriptedCjdwSbfSb>(journal);
  rtl::ComPtr<host::ProgressWindow> progress = rtl::MakeCom<host::ProgressWindow>();
};

TEST_F(CjdwSubmissionTest, OutcomesFailuresAndPollsOfTwoOffices) {
  // A is still at status 0 on its first query and at 1 on its second, B is refused with a reason
  // on its first, and C cannot be sent at all.
  component->Load({{"declarationOutcomes",
                    {{"A", {{"feedback", {{{"sbzt", 0}}, {{"sbzt", 1}}}}}},
                     {"B", {{"feedback", {{{"sbzt", 2}, {"message", "费款所属期已申报"}}}}}},
                     {"C", {{"sent", false}, {"error", "10042 网络超时"}}}}}},
                  "cjdwSbfSbIntf");
  auto declarations = Declarations({"A", "B", "C"});
  // Room for one step of sending and 90 passes per declaration, 273 in all, which is the maximum
  // the view computes for three.
  progress->ShowProgress("正在提交申报", 3 * 91, "进度");
  // Two declarations are pending after sending. The first pass settles B and the second A, so the
  // run ends after 2 × 2000 = 4000 ms.
  EXPECT_EQ(Submit(declarations), 2 * kCjdwPassWait);
  EXPECT_EQ(declarations[0]["sbzt"], 1);
  EXPECT_EQ(declarations[1]["sbzt"], 2);
  EXPECT_EQ(declarations[1]["message"], "费款所属期已申报");
  // C keeps the -1 it was built with, so no pass ever asks for it.
  EXPECT_EQ(declarations[2]["sbzt"], -1);
  EXPECT_EQ(declarations[2]["message"], "10042 网络超时");
  for (const auto& declaration : declarations) EXPECT_EQ(declaration["invokeSuccess"], true);
  EXPECT_EQ(journal->CallsOf("ICjdwSbfSbIntf.SubmitDeclaration").size(), 3u);
  EXPECT_EQ(journal->CallsOf("ICjdwSbfSbIntf.SubmitDeclaration")[0].arguments[2], 0);
  EXPECT_EQ(Fetches("A"), 2u);
  EXPECT_EQ(Fetches("B"), 1u);
  EXPECT_EQ(Fetches("C"), 0u);
  EXPECT_EQ(progress->GetPosition(), 3 + 2 * 3);  // one step per declaration sent and per one of each pass
}

// Each case sends one declaration and checks how long it is followed: 90 passes come to 180000 ms,
// a single one to 2000 ms.
TEST_F(CjdwSubmissionTest, PassesEndAt90) {
  struct Case {
    const char* name;
    nlohmann::json outcome;
    uint64_t waited;
    size_t fetches;
    int sbzt;
    bool invokeSuccess;
  };
  const Case cases[] = {
      // Still awaiting feedback after every pass: shown as "处理中".
      {"never answered", {{"feedback", {{{"sbzt", 0}}}}}, 90 * kCjdwPassWait, 90, 0, true},
      // Left at another status by the submission: never asked, yet pending to the end.
      {"declared at once", {{"sbzt", 1}, {"feedback", {{{"sbzt", 1}}}}}, 90 * kCjdwPassWait, 0, 1, true},
      // A failed query ends the declaration's polls.
      {"query failed", {{"feedback", {{{"result", false}, {"error", "查询失败"}}}}}, kCjdwPassWait, 1, 0, false},
  };
  for (const Case& each : cases) {
    // The cases share one journal; without clearing it, Fetches would count the calls of earlier
    // cases too.
    journal->Clear();
    component->Load({{"declarationOutcomes", {{"A", each.outcome}}}}, "cjdwSbfSbIntf");
    auto declarations = Declarations({"A"});
    EXPECT_EQ(Submit(declarations), each.waited) << each.name;
    EXPECT_EQ(Fetches("A"), each.fetches) << each.name;
    EXPECT_EQ(declarations[0]["sbzt"], each.sbzt) << each.name;
    // After the failed query the status is still 0, so this flag alone tells that case from one
    // still being processed.
    EXPECT_EQ(declarations[0]["invokeSuccess"], each.invokeSuccess) << each.name;
  }
  EXPECT_EQ(DeclStatusName(0), "处理中");
}

// A is scripted to fail and Z has no script, so neither submission succeeds. The pending count
// stays 0, the loop of passes is never entered and the virtual clock does not move.
TEST_F(CjdwSubmissionTest, NothingSentNoPasses) {
  component->Load({{"declarationOutcomes", {{"A", {{"sent", false}, {"error", "证书无效"}}}}}}, "cjdwSbfSbIntf");
  auto declarations = Declarations({"A", "Z"});
  EXPECT_EQ(Submit(declarations), 0u);
  EXPECT_EQ(declarations[0]["message"], "证书无效");
  // Z's message comes from the scripted component itself, so only a part of its wording is
  // checked.
  EXPECT_NE(declarations[1]["message"].get<std::string>().find("nothing scripted"), std::string::npos);
  EXPECT_TRUE(journal->CallsOf("ICjdwSbfSbIntf.FetchSubmitResult").empty());
}

}  // namespace
}  // namespace velquor
