// The declaration manager's own submissions in its later answers: the records view's list (with stored
// records and with scripted ones), the processing list, a fetched result, and the details of the record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/rcsb_mx_items.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"

namespace {

constexpr const char* kSubmittedItems = R"([
  {"sblsh": "A", "swjgDm": "14403050000", "ssqq": "2026-11", "ssqz": "2026-11", "sjly": "01", "zje": 3000,
   "ybtfe": 3000},
  {"sblsh": "B", "swjgDm": "14403050000", "ssqq": "2026-11", "ssqz": "2026-11", "sjly": "01", "zje": 1500.5,
   "ybtfe": 1000.5, "djje": "500"}
])";

class HdsbKeptSubmissionsTest : public ::testing::Test {
protected:
  // The manager with the two items and the given record data, the items submitted as one group.
  nlohmann::json Submit(const char* recordData) {
    // The caller supplies only the stored or scripted records; the items and the answers to
    // submission and fetch are the same for each test.
    nlohmann::json member = rtl::ParseJson(recordData);
    member["items"] = rtl::ParseJson(kSubmittedItems);
    member["SubmitDeclaration"] = {{"result", true}};
    member["FetchDeclarationResult"] = {{"out", {{"declaration", {{"sbzt", 1}}}}}};
    manager_->Load(member, "hdsbMgr");
    rtl::ComPtr<host::IRcsbMxItems> all;
    // The empty arguments filter nothing, so the group submitted below is both items.
    manager_->LoadUndeclaredItems(all, "", "", "", "", "", "", "", "");
    nlohmann::json declaration = {{"sbms", 5}};
    EXPECT_TRUE(manager_->SubmitDeclaration("10114403000046211548", all.Get(), declaration, nullptr, 0));
    // The manager writes the new record's ID into the declaration, which the tests use to find it
    // again.
    return declaration;
  }

  std::vector<std::string> Ids(const nlohmann::json& condition) {
    std::vector<std::string> ids;
    EXPECT_TRUE(manager_->QuerySbjlIds(condition, ids));
    return ids;
  }

  nlohmann::json Loaded(const std::vector<std::string>& ids) {
    nlohmann::json records;
    EXPECT_TRUE(manager_->LoadSbjlByIds(ids, records));
    return records;
  }

  // Only the day is compared, as the time of a submission differs from run to run.
  const std::string today_ = rtl::FormatDateTime("yyyy-mm-dd", rtl::Now());
  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager_ = rtl::MakeCom<host::ScriptedHdsbMgr>(journal_);
};

TEST_F(HdsbKeptSubmissionsTest, ASubmittedDeclarationIsTheNewestRecordWithTheGroupsTotals) {
  const nlohmann::json declaration = Submit(R"({"sbjl": [
    {"ID": 40, "sbsj": "2026-01-05 10:00:00", "sbzt": 1},
    {"ID": 7, "sbsj": "2026-01-04 10:00:00", "sbzt": 0}]})");
  // The new ID is one above the highest stored one: 40 + 1.
  EXPECT_EQ(declaration["ID"], 41);
  EXPECT_EQ(Ids({{"sbrqq", today_}, {"sbrqz", today_}}), (std::vector<std::string>{"41"}));
  // The own submission comes before the stored records, which keep their order.
  EXPECT_EQ(Ids({{"sbrqq", "2026-01-01"}, {"sbrqz", "9999-12-31"}}), (std::vector<std::string>{"41", "40", "7"}));
  // Asked for as 7, 41 but answered as 41, 7: the answer follows the record order, not the order
  // of the request.
  const nlohmann::json records = Loaded({"7", "41"});
  ASSERT_EQ(records.size(), 2u);
  const nlohmann::json& own = records[0];
  EXPECT_EQ(own["ID"], 41);
  EXPECT_EQ(own["sbsj"].get<std::string>().substr(0, 10), today_);
  EXPECT_EQ(own["sbms"], 5);
  EXPECT_EQ(own["sbzt"], 0);
  // The totals add up both items: 3000 + 1500.5 = 4500.5 for yjfehj, and only B's 500 for djfe_hj.
  // The other two are 4000.5, which is 4500.5 - 500 and also the sum 3000 + 1000.5 of ybtfe.
  EXPECT_DOUBLE_EQ(own["yjfehj"].get<double>(), 4500.5);
  EXPECT_DOUBLE_EQ(own["djfe_hj"].get<double>(), 500);
  EXPECT_DOUBLE_EQ(own["sjfe_hj"].get<double>(), 4000.5);
  EXPECT_DOUBLE_EQ(own["ybtfe_hj"].get<double>(), 4000.5);
  EXPECT_EQ(own["swjgdm"], "14403050000");
  EXPECT_EQ(own["sjly"], "01");
  EXPECT_EQ(records[1]["ID"], 7);
  // In processing until its result is fetched.
  nlohmann::json processing;
  ASSERT_TRUE(manager_->GetClzSbjlList(processing));
  // The own record and stored record 7 both have sbzt 0; record 40 with sbzt 1 is left out.
  ASSERT_EQ(processing.size(), 2u);
  EXPECT_EQ(processing[0]["ID"], 41);
}

TEST_F(HdsbKeptSubmissionsTest, AFetchedResultDeclaresTheRecordAndGivesItsVoucher) {
  nlohmann::json declaration = Submit(R"({"sbjl": []})");
  // The scripted outcome holds only sbzt 1. The yzpzxh checked next is not in the script, so the
  // manager supplies it, to the declaration and to the record alike.
  ASSERT_TRUE(manager_->FetchDeclarationResult(declaration, nullptr, 0));
  EXPECT_EQ(declaration["yzpzxh"], "10144030500000000001");
  // With no stored records the first submission gets ID 1.
  const nlohmann::json records = Loaded({"1"});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["sbzt"], 1);
  EXPECT_EQ(records[0]["yzpzxh"], declaration["yzpzxh"]);
  // The state query sees the fetched sbzt, so record and declaration do not drift apart.
  EXPECT_EQ(Ids({{"sbjkzt", "sbzt=1"}}), (std::vector<std::string>{"1"}));
  nlohmann::json processing;
  ASSERT_TRUE(manager_->GetClzSbjlList(processing));
  EXPECT_TRUE(processing.empty());
}

TEST_F(HdsbKeptSubmissionsTest, ScriptedRecordAnswersStayTheBaseUnderTheOwnOnes) {
  // Record 900 exists only in the scripted answers, not among the stored records. It therefore
  // plays no part in numbering, and the submission gets ID 1, not 901.
  Submit(R"({"QuerySbjlIds": {"out": {"ids": ["900"]}},
             "LoadSbjlByIds": {"out": {"records": [{"ID": 900, "sbzt": 1}]}}})");
  // Own entries are put in front of what the script answers, both for the IDs and for the loaded
  // records.
  EXPECT_EQ(Ids(nlohmann::json::object()), (std::vector<std::string>{"1", "900"}));
  const nlohmann::json records = Loaded({"1", "900"});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["ID"], 1);
  EXPECT_EQ(records[1]["ID"], 900);
}

TEST_F(HdsbKeptSubmissionsTest, TheRecordsDetailsAreTheSubmittedItems) {
  // These records are in "records", with a lowercase id given as text, unlike the integer ID of
  // "sbjl". Numbering takes them into account too: 12 + 1 = 13.
  const nlohmann::json declaration = Submit(R"({"records": [{"id": "12", "sbzt": 1}]})");
  const std::string id = std::to_string(declaration["ID"].get<int>());
  EXPECT_EQ(id, "13");
  nlohmann::json stored;
  ASSERT_TRUE(manager_->QueryRecords({{"id", id}}, stored, -1, -1));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["sbms"], 5);
  rtl::ComPtr<host::IRcsbMxItems> items;
  ASSERT_TRUE(manager_->LoadRecordItems(id, items));
  ASSERT_EQ(items->GetCount(), 2);
  std::string serial;
  // Index 1 is B, so the details keep the order in which the items were submitted.
  items->GetItem(1)->GetSblsh(serial);
  EXPECT_EQ(serial, "B");
}

}  // namespace
