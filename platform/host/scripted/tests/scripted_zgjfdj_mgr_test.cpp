/*
 * Checks a scripted registration manager that keeps its records in memory: it numbers them on
 * loading and saving, filters and pages them, and deletes by id. Changes to several records apply
 * in full or not at all. A scripted answer can fail a call before it changes anything, while the
 * journal records the calls either way. The last test runs under a virtual clock, because a
 * submission without a time takes it from the clock.
 */
#include "host/scripted/scripted_zgjfdj_mgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace {

// Two staged persons: an addition at two offices, a reduction at one.
constexpr const char* kStagedFixture = R"({
  "records": [
    {"czlx": 1, "xm": "甲", "zjlxDm": "201", "zjhm": "110101199003070011", "swjgDm": "14403050000",
     "sjgghdqDm": "156", "xzList": [{"xzlxDm": "110", "czlx": 1}]},
    {"czlx": 1, "xm": "甲", "zjlxDm": "201", "zjhm": "110101199003070011", "swjgDm": "14403060000",
     "sjgghdqDm": "156"},
    {"czlx": 3, "xm": "乙", "zjlxDm": "201", "zjhm": "110101198001010022", "swjgDm": "14403050000",
     "sjgghdqDm": "156", "tzrq": "2026-11"}
  ]
})";

class ScriptedZgjfdjMgrTest : public ::testing::Test {
protected:
  // The fixture's records carry no ids; loading numbers them "1" to "3" in their order, and the
  // tests rely on that.
  ScriptedZgjfdjMgrTest() { manager_->Load(rtl::ParseJson(kStagedFixture), "registrationManager"); }

  // Page and size of -1 switch paging off. The ids come back in record order, so comparing the
  // vectors checks the order too.
  std::vector<std::string> IdsOf(const nlohmann::json& condition, int32_t page = -1, int32_t size = -1) {
    nlohmann::json found;
    manager_->QueryRegistrations(condition, found, page, size);
    std::vector<std::string> ids;
    for (const auto& record : found) ids.push_back(record["id"].get<std::string>());
    return ids;
  }

  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedZgjfdjMgr> manager_ = rtl::MakeCom<host::ScriptedZgjfdjMgr>(journal_);
};

// Given members must all match: the office picks record 1 out of the two of 甲. An empty member,
// such as swjgDm "", sets no condition. Page 2 of size 2 over three records holds just the third.
TEST_F(ScriptedZgjfdjMgrTest, QueriesMatchEveryGivenMemberAndPage) {
  struct QueryCase {
    const char* condition;
    int32_t page, size;
    std::vector<std::string> ids;
  };
  const QueryCase cases[] = {
      {R"({"xm": "甲", "zjlxDm": "201", "zjhm": "110101199003070011", "swjgDm": "14403050000", "sjgghdqDm": "156"})",
       -1, -1, {"1"}},
      {R"({"xm": "甲", "swjgDm": ""})", -1, -1, {"1", "2"}},
      {R"({"swjgDm": "14403050000"})", -1, -1, {"1", "3"}},
      {R"({"xm": "丙"})", -1, -1, {}},
      {R"({})", 2, 2, {"3"}},
  };
  for (const auto& query : cases) {
    EXPECT_EQ(IdsOf(rtl::ParseJson(query.condition), query.page, query.size), query.ids) << query.condition;
  }
}

// Ids run on from the loaded ones, so the single save gets 4 and the batch 5 and 6. A batch with
// one bad entry must leave the list as it was, for deletion as well as for saving.
TEST_F(ScriptedZgjfdjMgrTest, StoresWithNewIdsAndDeletesByIdAllOrNothing) {
  // The id given here already belongs to a record; the manager replaces it by a new one instead of
  // overwriting record 1.
  nlohmann::json record = {{"czlx", 2}, {"xm", "丁"}, {"id", "1"}};
  ASSERT_TRUE(manager_->SaveRegistration(record));
  EXPECT_EQ(manager_->Records().back()["id"], "4");
  EXPECT_EQ(manager_->Records().back()["xzList"], nlohmann::json::array());
  ASSERT_TRUE(manager_->SaveRegistrations(nlohmann::json::array({{{"xm", "戊"}}, {{"xm", "己"}}})));
  EXPECT_EQ(IdsOf(nlohmann::json::object()), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));

  // Record 2 exists but 99 does not, so neither is deleted and the error names the missing id.
  EXPECT_FALSE(manager_->DeleteRegistrations(nlohmann::json::array({"2", "99"})));
  std::string error;
  manager_->GetLastError(error);
  EXPECT_NE(error.find("99"), std::string::npos);
  EXPECT_EQ(IdsOf(nlohmann::json::object()).size(), 6u);
  ASSERT_TRUE(manager_->DeleteRegistrations(nlohmann::json::array({"2", "5"})));
  EXPECT_EQ(IdsOf(nlohmann::json::object()), (std::vector<std::string>{"1", "3", "4", "6"}));

  // The first entry alone would be valid; the text beside it makes the whole batch fail, and the
  // count stays at four.
  EXPECT_FALSE(manager_->SaveRegistrations(nlohmann::json::array({{{"xm", "庚"}}, "not a record"})));
  EXPECT_EQ(IdsOf(nlohmann::json::object()).size(), 4u);
}

TEST_F(ScriptedZgjfdjMgrTest, GivesTheRowsOfARecordAndRecordsEveryCall) {
  nlohmann::json rows;
  manager_->GetRegistrationXzList("1", rows);
  EXPECT_EQ(rows, rtl::ParseJson(R"([{"xzlxDm": "110", "czlx": 1}])"));
  // An unknown id replaces the earlier rows by an empty array, so nothing of record 1 is left in
  // the variable.
  manager_->GetRegistrationXzList("42", rows);
  EXPECT_EQ(rows, nlohmann::json::array());
  ASSERT_EQ(journal_->CallsOf("IZgjfdjMgr.GetRegistrationXzList").size(), 2u);
  EXPECT_EQ(journal_->CallsOf("IZgjfdjMgr.GetRegistrationXzList")[1].arguments, nlohmann::json::array({"42"}));
}

// The two scripted answers are used up in order. The first fails and stores nothing, so three
// records remain; the empty second one counts as success and lets the save do its work, which
// makes four.
TEST_F(ScriptedZgjfdjMgrTest, AScriptedFailureFailsTheCallAndAScriptedSuccessDoesItsWork) {
  // This second load carries a script but no records, and the three loaded by the fixture stay.
  manager_->Load(rtl::ParseJson(R"({"SaveRegistration": [{"result": false, "error": "数据库已锁定"}, {}]})"),
                 "registrationManager");
  EXPECT_FALSE(manager_->SaveRegistration({{"xm", "丁"}}));
  std::string error;
  manager_->GetLastError(error);
  EXPECT_EQ(error, "数据库已锁定");
  EXPECT_EQ(IdsOf(nlohmann::json::object()).size(), 3u);
  EXPECT_TRUE(manager_->SaveRegistration({{"xm", "丁"}}));
  EXPECT_EQ(IdsOf(nlohmann::json::object()).size(), 4u);
  EXPECT_EQ(journal_->CallsOf("IZgjfdjMgr.SaveRegistration").size(), 2u);
}

}  // namespace

TEST(ScriptedZgjfdjSubmissionsTest, ASeededSubmissionWithoutATimeWasSentWhenTheRunStarted) {
  rtl::VirtualClock clock;  // 2026-01-05 09:00:00
  // Stands before the manager is made and loaded, so that the time it takes is the virtual one.
  // The clock is declared first because it must outlive this object, which is destroyed before it.
  rtl::ScopedClock scoped(clock);
  auto manager = rtl::MakeCom<host::ScriptedZgjfdjMgr>(std::make_shared<host::CallJournal>());
  manager->Load(rtl::ParseJson(R"({"submissions": [{"id": "1", "zt": 1},
                                                          {"id": "2", "zt": 2, "tjsj": "2025-12-31 10:00:00"}]})"),
                "registrationManager");
  // The bounds take in 2026-01-05 09:00:00, the time filled in for submission 1, and leave out
  // submission 2, sent on 2025-12-31.
  const nlohmann::json january = {{"tjsjq", "2026-01-01 00:00:00"}, {"tjsjz", "2026-01-31 23:59:59"}};
  nlohmann::json found;
  manager->QuerySubmissions(january, found, -1, -1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["id"], "1");
  EXPECT_EQ(found[0]["tjsj"], "2026-01-05 09:00:00");
}
