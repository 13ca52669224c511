// What the employee service keeps of a session's page fetches: everything while its journal keeps calls
// (the tests' and scripted runs' case), nothing once it keeps none (a person at the window), so that such a
// session stays the same size however many pages it shows. Also: a page's rows come from the store's index,
// so a page of keys finds its employees wherever they stand, the first record of a repeated key first.

#include "host/employee_service.h"
#include "rtl/json_parse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace host {
namespace {

constexpr int kEmployees = 1000;
constexpr int kFetches = 5000;
constexpr int kPageRows = 50;
constexpr int32_t kInsured = 1;

std::string Serial(int i) { return "E" + std::to_string(100000 + i); }

nlohmann::json Employees() {
  nlohmann::json employees = nlohmann::json::array();
  for (int i = 0; i < kEmployees; ++i) {
    employees.push_back({{"ygdjxh", Serial(i)}, {"xm", "职工" + std::to_string(i)}, {"xzList", {"110"}}});
  }
  return employees;
}

// The quoted keys of the page that starts at the employee first.
std::string PageKeys(int first) {
  std::string keys;
  for (int i = first; i < first + kPageRows; ++i) keys += (keys.empty() ? "'" : ",'") + Serial(i % kEmployees) + "'";
  return keys;
}

struct Kept {
  size_t calls = 0;
  size_t rowRequests = 0;
  size_t asked = 0;
};

// 5,000 page fetches through a service whose journal keeps calls or not; what both keep afterwards.
Kept AfterFetches(bool keepCalls) {
  auto journal = std::make_shared<CallJournal>();
  journal->KeepCalls(keepCalls);
  auto service = rtl::MakeCom<EmployeeService>();
  service->LoadEmployees(Employees());
  service->SetJournal(journal);
  nlohmann::json rows;
  for (int fetch = 0; fetch < kFetches; ++fetch) {
    service->GetEmployeeRows(PageKeys(fetch * kPageRows % kEmployees), kInsured, rows);
    if (rows.size() != static_cast<size_t>(kPageRows)) ADD_FAILURE() << "fetch " << fetch << ": " << rows.size() << " rows";
  }
  return {journal->Calls().size(), service->RowRequests().size(), service->RecordsAsked().size()};
}

TEST(EmployeeSessionMemoryTest, ASessionWhoseJournalKeepsNoCallsKeepsNothingOfItsPages) {
  const Kept kept = AfterFetches(true);
  EXPECT_EQ(kept.calls, static_cast<size_t>(kFetches));
  EXPECT_EQ(kept.rowRequests, static_cast<size_t>(kFetches));
  EXPECT_EQ(kept.asked, static_cast<size_t>(kFetches));

  const Kept none = AfterFetches(false);
  EXPECT_EQ(none.calls, 0u);
  EXPECT_EQ(none.rowRequests, 0u);
  EXPECT_EQ(none.asked, 0u);
}

TEST(EmployeeSessionMemoryTest, ACallNotKeptStillReachesTheListener) {
  auto journal = std::make_shared<CallJournal>();
  journal->KeepCalls(false);
  EXPECT_FALSE(journal->Recording());
  std::vector<std::string> heard;
  journal->SetListener([&heard](const RecordedCall& call) { heard.push_back(call.operation); });
  EXPECT_TRUE(journal->Recording());
  journal->Record({"IEmployeeService", "GetEmployeeRows", nlohmann::json::array({"'E1'", 1, nlohmann::json::array()})});
  EXPECT_EQ(heard, std::vector<std::string>{"GetEmployeeRows"});
  EXPECT_TRUE(journal->Calls().empty());
}

TEST(EmployeeSessionMemoryTest, APageFindsItsEmployeesByKeyInTheOrderAsked) {
  auto service = rtl::MakeCom<EmployeeService>();
  service->LoadEmployees(rtl::ParseJson(R"([
    {"ygdjxh":"Y1","xm":"甲","xzList":["110"]},
    {"zgdjxh":"Z2","xm":"乙","xzList":["110"]},
    {"ygdjxh":"Y1","xm":"甲的重复","xzList":["110"]},
    {"ygdjxh":"Y3","xm":"丙","stoppedXzList":["110"]}])"));
  nlohmann::json rows;
  service->GetEmployeeRows("'Z2','Y1','NONE','Y3'", kInsured, rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value("xm", ""), "乙");
  EXPECT_EQ(rows[1].value("xm", ""), "甲");
  // A person the registration feedback adds is found by its new serial at once.
  service->TakeRegistered(rtl::ParseJson(
      R"({"czlx":"1","swjgDm":"14403050000","xm":"丁","zjlxDm":"201","zjhm":"440301199001010011","sjgghdqDm":"156",)"
      R"("xzList":[{"xzlxDm":"110","dwbh":"U1"}]})"));
  service->GetEmployeeRows("'ZG1'", kInsured, rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value("xm", ""), "丁");
}

}  // namespace
}  // namespace host
