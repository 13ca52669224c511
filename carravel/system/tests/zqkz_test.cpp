/*
 * Tests the period check in two steps: first the table check on its own with records built in
 * memory, then the configuration service that fetches such records from a scripted gateway and
 * adds them to the caller's table. In both, 0 allows, 1 refuses and -1 reports a bad period.
 */
#include "carravel/system/zqkz_control.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "carravel/system/syspzxx.h"
#include "carravel/system/tests/config_fixture.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace {

using carravel::testing::ConfigFolder;
using carravel::testing::CreateService;
using carravel::testing::ScriptedReply;
using carravel::testing::ServiceHost;

// Builds one table record as JSON. sjly may hold several codes, as in "01,02", and zq is a text of
// the form "[10,15]", not a JSON array.
std::string Record(const std::string& agency, const std::string& sjly, const std::string& zq) {
  return R"({"menu_dm":"M1","dwxz_dm":"1","sjly_dm":")" + sjly + R"(","sbjbjg_dm":")" + agency + R"(","zq":")" + zq +
         R"(","yxbz":"Y"})";
}

TEST(ZqkzCheckTest, ThePeriodDecidesByTheDayOfTheMonth) {
  common::TZqkzHashTable table;
  carravel::AddZqkzRecords(table, rtl::ParseJson("[" + Record("A1", "01,02", "[10,15]") + "]"));
  // Both ends belong to the period: 10 and 15 pass, 9 and 16 do not. The bounds are filled in even
  // when the day is refused.
  const struct {
    int day;
    int32_t result;
  } days[] = {{9, 1}, {10, 0}, {15, 0}, {16, 1}};
  for (const auto& d : days) {
    std::string start, end, error;
    EXPECT_EQ(carravel::CheckZqkzTable(&table, {"A1"}, "02", d.day, start, end, error), d.result) << d.day;
    EXPECT_EQ(start + "-" + end, "10-15");
    EXPECT_EQ(error, "");
  }
}

TEST(ZqkzCheckTest, MalformedPeriodsAreConfigurationErrors) {
  // One bound, three bounds, day 0, reversed bounds, a bound that is no number, empty text and
  // blank bounds: each yields -1 rather than 0 or 1.
  for (const char* zq : {"[10]", "[10,15,20]", "[0,15]", "[15,10]", "[a,15]", "", "[ , ]"}) {
    common::TZqkzHashTable table;
    carravel::AddZqkzRecords(table, rtl::ParseJson("[" + Record("A1", "01", zq) + "]"));
    std::string start, end, error;
    EXPECT_EQ(carravel::CheckZqkzTable(&table, {"A1"}, "01", 12, start, end, error), -1) << zq;
    EXPECT_EQ(error, "征期控制配置错误，请联系系统管理员") << zq;
  }
  std::string start, end, error;
  // No table and an empty table mean no restriction.
  EXPECT_EQ(carravel::CheckZqkzTable(nullptr, {"A1"}, "01", 12, start, end, error), 0);
  common::TZqkzHashTable empty;
  EXPECT_EQ(carravel::CheckZqkzTable(&empty, {"A1"}, "01", 12, start, end, error), 0);
}

TEST(ZqkzCheckTest, TheFirstAgencyWithAMatchingRecordDecidesThenAll) {
  common::TZqkzHashTable table;
  carravel::AddZqkzRecords(table, rtl::ParseJson(
                                      "[" + Record("A1", "03", "[1,2]") + "," + Record("A2", "01", "[20,25]") + "," +
                                      Record("A3", "01", "[1,31]") + "," + Record("null", "01", "[5,6]") + "," +
                                      Record("NULL", "01", "[1,31]") + "]"));
  // Agencies written "null" and "NULL" are filed together under "all".
  ASSERT_NE(table.GetObject("all"), nullptr);
  EXPECT_EQ(table.GetObject("all")->Records().size(), 2u);
  std::string start, end, error;
  // A1's record is for another code; A2 decides though A3 would allow.
  EXPECT_EQ(carravel::CheckZqkzTable(&table, {"A1", "A2", "A3"}, "01", 12, start, end, error), 1);
  EXPECT_EQ(start + "-" + end, "20-25");
  // No agency of the table named: "all", whose first record decides.
  EXPECT_EQ(carravel::CheckZqkzTable(&table, {"B9"}, "01", 12, start, end, error), 1);
  EXPECT_EQ(start + "-" + end, "5-6");
  // No agency is named and no record of "all" is for code "09", so nothing restricts the day.
  EXPECT_EQ(carravel::CheckZqkzTable(&table, nlohmann::json::array(), "09", 12, start, end, error), 0);
}

class ZqkzServiceTest : public ::testing::Test {
protected:
  ZqkzServiceTest() {
    folder_.WriteMenu("<MENUS/>");
    service_ = CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass);
  }
  std::string Error() {
    rtl::ComPtr<common::IErrorInfo> error;
    service_->GetErrorInfo(error);
    return error->GetMessage();
  }

  ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::ISyspzxxIntf> service_;
};

TEST_F(ZqkzServiceTest, RecordsAreFetchedAndAppendedToTheViewsTable) {
  // A missing table is refused before a request is posted.
  EXPECT_FALSE(service_->cxZqkzpzxx("1", "10014403000000001", nullptr));
  EXPECT_EQ(Error(), "AHashTable为null");
  EXPECT_TRUE(host_.comm->posted.empty());

  common::TZqkzHashTable table;
  const std::string data = "[" + Record("A1", "01", "[10,15]") + "," + Record("A1", "01", "[1,31]") + "]";
  // Fetching twice appends twice: two records per reply give four, with none replaced.
  for (int i = 0; i < 2; ++i) {
    host_.comm->replies.push_back(ScriptedReply{.data = data});
    ASSERT_TRUE(service_->cxZqkzpzxx("S01", "10014403000000001", &table)) << Error();
  }
  EXPECT_EQ(host_.comm->posted[0].taskId, "0235");
  EXPECT_EQ(host_.comm->posted[0].body, R"({"data":"S01","djxh":"10014403000000001"})");
  EXPECT_EQ(table.GetObject("A1")->Records().size(), 4u);

  // Today is the 5th on the virtual clock: outside [10,15], whose record comes first.
  rtl::VirtualClock clock(rtl::EncodeDate(2026, 3, 5));
  // Fixes today's date for the service, so the result does not depend on the day of the run.
  rtl::ScopedClock useClock(clock);
  std::string start, end;
  EXPECT_EQ(service_->CheckZqkz(&table, {"A1"}, "01", "", start, end), 1);
  EXPECT_EQ(start + "-" + end, "10-15");

  // An error reply, a failed post and data that is JSON but no array each give their own text.
  const struct {
    ScriptedReply reply;
    const char* error;
  } failures[] = {
      {{.type = "ERROR", .code = "E3", .message = "查询失败"}, "[E3]查询失败"},
      {{.result = -1, .error = "系统异常，请稍后再试"}, "系统异常，请稍后再试"},
      {{.data = "{}"}, "征期控制配置数据不是数组"},
  };
  for (const auto& f : failures) {
    host_.comm->replies.push_back(f.reply);
    EXPECT_FALSE(service_->cxZqkzpzxx("S01", "10014403000000001", &table));
    EXPECT_EQ(Error(), f.error);
  }
}

}  // namespace
