/*
 * Tests the scripted declaration store and the matching rule its queries depend on. The first part
 * feeds single conditions to SbmxMatches against one fixed detail, then against details with
 * members missing. The second part loads ten details and three declarations into a store and
 * checks counting, paging, the cursor, grouping by person and the list not yet downloaded. A
 * scripted answer takes precedence over the loaded data, and a load with a wrongly typed member
 * throws.
 */
#include "host/scripted/scripted_hdsb_dao.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/scripted/sbmx_condition_match.h"
#include "rtl/json_parse.h"

namespace {

using nlohmann::json;

// The one detail the parameterised cases are held against. Its sbsj carries a time of day while
// the conditions give days only, so a match on 2026-12-03 shows that the time is ignored.
const json kDetail = rtl::ParseJson(R"({"xm": "王伟", "zjlx": "201", "zjhm": "440305198001011234", "ssqq": "2026-11",
  "sbsj": "2026-12-03 10:00:00", "sbzt": "5", "fzid": 2, "xzlxdm": "110", "sylxdm": "01", "zsxmdm": "10201",
  "dwsbbm": "DW001", "sbjbjgdm": "440305000", "jhsx": "00"})");

// The condition stays as JSON text so that a failing case can print it as written.
struct MatchCase {
  const char* condition;
  bool matches;
};

class SbmxConditionTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SbmxConditionTest, TheDetailMatchesOrNot) {
  EXPECT_EQ(host::SbmxMatches(kDetail, rtl::ParseJson(GetParam().condition)), GetParam().matches)
      << GetParam().condition;
}

// Members of a condition must all hold: with xzlxdm equal but sylxdm different, the detail is
// dropped. Month ranges include both ends, so 2026-10 to 2026-11 takes a detail of 2026-11, while
// ssqq with an empty ssqz means exactly that month. Blanks in the sbzt list are skipped, so "1, 5"
// still finds state 5.
INSTANTIATE_TEST_SUITE_P(
    Conditions, SbmxConditionTest,
    ::testing::Values(
        // Empty members do not filter; the view's whole default condition.
        MatchCase{R"({"ssqq": "2026-11", "ssqz": "", "sbjbjgdm": "", "dwsbbm": "", "zsxmdm": "", "zspmdm": "",
                      "zszmdm": "", "zjlx": "", "zjhm": "", "xm": "", "sbzt": "1,5", "xzlxdm": "", "sylxdm": "",
                      "fzid": -1, "sbrqq": "2026-12-01", "sbrqz": "2026-12-31"})",
                  true},
        // The one month of the split store, a month range and months outside it.
        MatchCase{R"({"ssqq": "2026-12", "ssqz": ""})", false},
        MatchCase{R"({"ssqq": "2026-10", "ssqz": "2026-11"})", true},
        MatchCase{R"({"ssqq": "2026-09", "ssqz": "2026-10"})", false},
        // A part of the number; "%" and "_" are literal, never wildcards.
        MatchCase{R"({"zjhm": "19800101"})", true},
        MatchCase{R"({"zjhm": "%1234"})", false},
        MatchCase{R"({"zjhm": "4403_5"})", false},
        MatchCase{R"({"xm": "王"})", false},
        MatchCase{R"({"xm": "王伟"})", true},
        // States as a comma list.
        MatchCase{R"({"sbzt": "1"})", false},
        MatchCase{R"({"sbzt": "1, 5"})", true},
        // Groups: -1 and -99 any, else the group's own id.
        MatchCase{R"({"fzid": -99})", true},
        MatchCase{R"({"fzid": 2})", true},
        MatchCase{R"({"fzid": 3})", false},
        // Declaration dates by day, each bound alone; equal bounds take that day.
        MatchCase{R"({"sbrqq": "2026-12-03", "sbrqz": "2026-12-03"})", true},
        MatchCase{R"({"sbrqq": "2026-12-04"})", false},
        MatchCase{R"({"sbrqz": "2026-12-02"})", false},
        MatchCase{R"({"xzlxdm": "110", "sylxdm": "02"})", false},
        MatchCase{R"({"dwsbbm": "DW002"})", false}));

TEST(SbmxConditionTest, ADetailLackingAFilteredMemberDoesNotMatch) {
  // This sbsj stops at the month, so it has no day to compare and a day bound rejects the detail.
  const json shortDate = {{"sbsj", "2026-12"}, {"ssqq", "2026-12"}, {"sbzt", "1"}};
  EXPECT_FALSE(host::SbmxMatches(shortDate, {{"sbrqq", "2026-12-01"}}));
  EXPECT_FALSE(host::SbmxMatches(json{{"ssqq", "2026-12"}}, {{"sbzt", "1,5"}}));
  EXPECT_FALSE(host::SbmxMatches(json{{"sbzt", "1"}}, {{"ssqq", "2026-12"}}));
  // An empty filter asks for nothing, so the detail may lack that member altogether.
  EXPECT_TRUE(host::SbmxMatches(json{{"sbzt", "1"}}, {{"zjhm", ""}}));
  // A value that is not an object is rejected even by a condition without filters.
  EXPECT_FALSE(host::SbmxMatches(json("not a detail"), json::object()));
}

class ScriptedHdsbDaoTest : public ::testing::Test {
protected:
  // Five persons with two types each give ten details in the order P0/110, P0/310, P1/110 and so
  // on; the paging expectations count on that order. The declarations cover the three states of
  // the flag: false, true and absent.
  void SetUp() override {
    json member = {{"sbmx", json::array()}, {"sbjl", rtl::ParseJson(R"([{"ID": 1, "downloaded": false},
      {"ID": 2, "downloaded": true}, {"ID": 3}])")}};
    for (int person = 0; person < 5; ++person) {
      for (const char* type : {"110", "310"}) {
        member["sbmx"].push_back({{"xm", "P" + std::to_string(person)}, {"zjlx", "201"},
                                  {"zjhm", "Z" + std::to_string(person)}, {"xzlxdm", type}, {"sbzt", "1"}});
      }
    }
    store_->Load(member, "hdsbDAO");
  }
  // Turns rows into short "name/type" texts so that content and order can be compared at once. A
  // missing member becomes an empty string instead of throwing.
  std::vector<std::string> Names(const json& rows) {
    std::vector<std::string> names;
    for (const json& row : rows) names.push_back(row.value("xm", "") + "/" + row.value("xzlxdm", ""));
    return names;
  }

  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbDAO> store_ = rtl::MakeCom<host::ScriptedHdsbDAO>(journal_);
};

TEST_F(ScriptedHdsbDaoTest, CountsPagesAndCursorFollowTheStoreOrder) {
  const json condition = {{"sbzt", "1,5"}};
  EXPECT_EQ(store_->CountSbmx(condition), 10);
  json rows;
  // Page number comes first, then page size, counted from 1: page 2 of 4 skips P0 and P1 and
  // starts at P2/110.
  ASSERT_TRUE(store_->QuerySbmx(condition, rows, 2, 4));
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"P2/110", "P2/310", "P3/110", "P3/310"}));
  ASSERT_TRUE(store_->QuerySbmx(condition, rows, 3, 4));
  EXPECT_EQ(rows.size(), 2u) << "the last page holds the rest";
  // -1 for both values turns paging off and returns the ten rows.
  ASSERT_TRUE(store_->QuerySbmx(condition, rows, -1, -1));
  EXPECT_EQ(rows.size(), 10u);
  rtl::ComPtr<host::IPkqcList> cursor;
  ASSERT_TRUE(store_->OpenSbmxCursor({{"zjhm", "Z4"}}, cursor, -1, -1));
  std::vector<std::string> seen;
  // Eof is tested before each read, so a cursor without rows would never be asked for a field.
  for (; !cursor->Eof(); cursor->Next()) {
    std::string type;
    cursor->GetField("xzlxdm", type);
    seen.push_back(type);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"110", "310"}));
  // Only the three page queries are journalled under this name; the count and the cursor do not
  // add to it.
  EXPECT_EQ(journal_->CallsOf("IHdsbDAO.QuerySbmx").size(), 3u);
}

TEST_F(ScriptedHdsbDaoTest, PersonsGatherTheirDetailsAndATypelessDetailAnswersOne) {
  json persons;
  EXPECT_EQ(store_->QuerySbmxHzl({{"sbzt", "1"}}, persons), 0);
  // The ten details fold into five persons, each with its own details under mxlist in store order.
  ASSERT_EQ(persons.size(), 5u);
  EXPECT_EQ(Names(persons[3]["mxlist"]), (std::vector<std::string>{"P3/110", "P3/310"}));
  store_->Load({{"sbmx", rtl::ParseJson(R"([{"xm": "A", "zjhm": "1", "xzlxdm": "110"}, {"xm": "B", "zjhm": "2"}])")}},
               "hdsbDAO");
  // The return value is 1 here because B's detail has no xzlxdm; with a type on each detail it was
  // 0 above.
  EXPECT_EQ(store_->QuerySbmxHzl(json::object(), persons), 1);
}

TEST_F(ScriptedHdsbDaoTest, TheUndownloadedDeclarationsAndAScriptedFailure) {
  json list;
  ASSERT_TRUE(store_->QueryUndownloadedSbjl(list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["ID"], 1);
  // Declaration 3 has no downloaded member, which counts as not downloaded; only an explicit true
  // leaves one out.
  EXPECT_EQ(list[1]["ID"], 3);
  // The script is consulted before the loaded declarations, so the same query now fails although
  // its data is still there.
  store_->Script().Load({{"QueryUndownloadedSbjl", {{"result", false}, {"error", "本地库打不开"}}}}, "hdsbDAO", {});
  EXPECT_FALSE(store_->QueryUndownloadedSbjl(list));
  std::string error;
  store_->GetErrorText(error);
  EXPECT_EQ(error, "本地库打不开");
}

TEST(ScriptedHdsbDaoLoadTest, AMemberOfTheWrongTypeIsNamed) {
  auto store = rtl::MakeCom<host::ScriptedHdsbDAO>(std::make_shared<host::CallJournal>());
  try {
    // The list itself is an array as required, but its item is a number. The error must still name
    // the member by its path.
    store->Load({{"sbmx", json::array({1})}}, "hdsbDAO");
    // Reached only if Load accepts the bad member; without it the test would pass when nothing is
    // thrown.
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("hdsbDAO.sbmx"), std::string::npos) << e.what();
  }
}

}  // namespace
