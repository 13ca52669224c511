// The declaration records of the scripted declaration manager: the ID query by each member of the
// condition, the page load, the processing list, a void changing the stored record, and bad data named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scripted/scripted_hdsb_mgr.h"
#include "host/scripted/tests/failure_text.h"
#include "rtl/json_parse.h"

namespace {

// Records 3 and 4 lie one second apart on either side of a month's end, to test the date bounds.
// The djfe_hj values cover zero, positive, negative and missing.
constexpr const char* kSbjlFixture = R"({
  "SubmitSbzf": {"result": true},
  "FetchSbzfResult": {"out": {"declaration": {"sbzt": 4, "sbjgxxxx": ""}}},
  "sbjl": [
    {"ID": 1, "sbsj": "2026-01-01 08:00:00", "sbzt": 1, "jkzt": 0, "djfe_hj": 0},
    {"ID": 2, "sbsj": "2026-02-10 09:00:00", "sbzt": 0, "djfe_hj": 12.5},
    {"ID": 3, "sbsj": "2026-03-31 23:59:59", "sbzt": 3, "djfe_hj": -1},
    {"ID": 4, "sbsj": "2026-04-01 00:00:00", "sbzt": 4}
  ]
})";

class ScriptedSbjlTest : public ::testing::Test {
protected:
  // The constructor body runs after the member initializers, so manager_ is ready although it is
  // declared further down.
  ScriptedSbjlTest() { manager_->Load(rtl::ParseJson(kSbjlFixture), "hdsbMgr"); }

  std::vector<std::string> Ids(const nlohmann::json& condition) {
    std::vector<std::string> ids;
    EXPECT_TRUE(manager_->QuerySbjlIds(condition, ids));
    return ids;
  }

  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager_ = rtl::MakeCom<host::ScriptedHdsbMgr>(journal_);
};

TEST_F(ScriptedSbjlTest, TheIdQueryAppliesTheDatesTheStateFragmentAndTheOffsetChoice) {
  struct SbjlQueryCase {
    nlohmann::json condition;
    std::vector<std::string> ids;
  };
  // An end date takes in its whole day, so 23:59:59 on 03-31 is found and midnight of 04-01 is
  // not. The state fragment is parsed, not evaluated: with " or 1=1" added it matches nothing, not
  // even record 1. For existDj only an amount above zero is Y; zero, negative and missing are N.
  // The sbzl condition leaves all records in.
  const SbjlQueryCase cases[] = {
      {{{"sbzl", "1"}}, {"1", "2", "3", "4"}},
      {{{"sbrqq", "2026-01-02"}, {"sbrqz", "2026-03-31"}}, {"2", "3"}},
      {{{"sbrqq", "2026-01-01"}, {"sbrqz", "2026-01-01"}}, {"1"}},
      {{{"sbjkzt", "sbzt in (0,3)"}}, {"2", "3"}},
      {{{"sbjkzt", "sbzt=4"}}, {"4"}},
      {{{"sbjkzt", "sbzt=1 or 1=1"}}, {}},
      {{{"existDj", "Y"}}, {"2"}},
      {{{"existDj", "N"}}, {"1", "3", "4"}},
  };
  for (const SbjlQueryCase& c : cases) EXPECT_EQ(Ids(c.condition), c.ids) << c.condition.dump();
  // The first call kept is that of the first case, with its condition recorded unchanged.
  EXPECT_EQ(journal_->CallsOf("IHdsbMgr.QuerySbjlIds")[0].arguments, nlohmann::json::array({{{"sbzl", "1"}}}));
}

TEST_F(ScriptedSbjlTest, PagesAndTheProcessingListComeFromTheStoredRecords) {
  nlohmann::json records;
  // The unknown ID 9 is skipped without failing the call, and the records come back in stored
  // order, not as asked for.
  ASSERT_TRUE(manager_->LoadSbjlByIds({"4", "2", "9"}, records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["ID"], 2);
  EXPECT_EQ(records[1]["ID"], 4);
  // Processing means sbzt 0 or 3 here, which are records 2 and 3.
  ASSERT_TRUE(manager_->GetClzSbjlList(records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["ID"], 2);
  EXPECT_EQ(records[1]["ID"], 3);
}

// The page's IDs are left out of a call nobody keeps, but a listener of a journal that keeps none still
// hears them; the answer is the same either way.
TEST_F(ScriptedSbjlTest, APageLoadIsHeardWithItsIdsWhileTheJournalKeepsNoCalls) {
  std::vector<host::RecordedCall> heard;
  journal_->KeepCalls(false);
  nlohmann::json records;
  // This load runs before a listener is set, so it is neither kept nor heard; the single call
  // heard below is the second load.
  ASSERT_TRUE(manager_->LoadSbjlByIds({"4", "2"}, records));
  EXPECT_EQ(records.size(), 2u);
  journal_->SetListener([&heard](const host::RecordedCall& call) { heard.push_back(call); });
  ASSERT_TRUE(manager_->LoadSbjlByIds({"4", "2"}, records));
  EXPECT_EQ(records.size(), 2u);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].arguments, nlohmann::json::array({nlohmann::json::array({"4", "2"})}));
  EXPECT_TRUE(journal_->Calls().empty());
}

TEST_F(ScriptedSbjlTest, AVoidMovesTheRecordToProcessingAndItsFetchStoresTheOutcome) {
  nlohmann::json records;
  manager_->LoadSbjlByIds({"1"}, records);
  // A copy, as records is overwritten by the queries that follow.
  nlohmann::json record = records[0];
  // The submission sets sbzt to 3 in the caller's record and in the stored one, so the processing
  // list grows from two records to three.
  ASSERT_TRUE(manager_->SubmitSbzf("10114403000046211548", record, nullptr, 0));
  EXPECT_EQ(record["sbzt"], 3);
  EXPECT_EQ(record["jkzt"], 0);
  manager_->GetClzSbjlList(records);
  EXPECT_EQ(records.size(), 3u);
  // The fetch takes sbzt 4 from the scripted declaration and stores it as well; loading record 1
  // again shows that it was not only written to the caller's copy.
  ASSERT_TRUE(manager_->FetchSbzfResult(record, nullptr, 0));
  EXPECT_EQ(record["sbzt"], 4);
  manager_->LoadSbjlByIds({"1"}, records);
  EXPECT_EQ(records[0]["sbzt"], 4);
  EXPECT_EQ(journal_->CallsOf("IHdsbMgr.SubmitSbzf")[0].arguments[0], "10114403000046211548");
}

TEST(ScriptedSbjlLoadTest, RecordsWithoutAnIntegerIdAreNamed) {
  auto manager = rtl::MakeCom<host::ScriptedHdsbMgr>(std::make_shared<host::CallJournal>());
  // The second ID is the text "2", which is not converted. The message gives the path with its
  // index counted from zero, so the bad entry can be found in the scenario.
  EXPECT_EQ(host::testing::FailureText(
                [&] { manager->Load(rtl::ParseJson(R"({"sbjl": [{"ID": 1}, {"ID": "2"}]})"), "hdsbMgr"); }),
            "Scenario member \"hdsbMgr.sbjl[1].ID\" must be an integer");
  EXPECT_EQ(host::testing::FailureText([&] { manager->Load(rtl::ParseJson(R"({"sbjl": {}})"), "hdsbMgr"); }),
            "Scenario member \"hdsbMgr.sbjl\" must be an array");
}

}  // namespace
