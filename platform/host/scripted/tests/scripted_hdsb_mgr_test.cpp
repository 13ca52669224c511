/*
 * Checks host::ScriptedHdsbMgr against small JSON scenarios. Load takes items waiting to be
 * declared, past records with items of their own, and scripts that decide what single operations
 * answer. Queries, edits and submissions work on the items the manager holds, so what one call
 * changes shows in a later load. The rows stored under "pkqc" are a second store, filtered and
 * paged by the manager and read through a cursor list. A failed preparation, record lookup or
 * submission returns false and leaves a text for GetErrorText, and the journal given to the
 * manager keeps the arguments of its calls.
 */
#include "host/scripted/scripted_hdsb_mgr.h"

#include <gtest/gtest.h>

#include "host/rcsb_mx_items.h"
#include "host/scripted/tests/failure_text.h"
#include "rtl/json_parse.h"

namespace {

// Three items that differ in each of the eight criteria; the third shares the first's agency, unit and
// period so that a criterion picks one or two of them.
constexpr const char* kHdsbFixture = R"({
  "DownloadUndeclaredItems": {"result": 3},
  "items": [
    {"sblsh": "A", "sbjbjgDm": "14403050000", "dwbh": "U1", "ssqq": "2024-05", "ssqz": "2024-05", "sjly": "01",
     "jhsx": "00", "tslbxx": "", "zjtzlsh": "", "zje": "1234.50", "jfrs": -1, "mergeText": "g1", "selected": false},
    {"sblsh": "B", "sbjbjgDm": "14403060000", "dwbh": "U2", "ssqq": "2024-06", "ssqz": "2024-06", "sjly": "03",
     "jhsx": "01", "tslbxx": "T", "zjtzlsh": "ZJ9", "zje": 88.8, "jfrs": "12", "isCurrent": "N"},
    {"sblsh": "C", "sbjbjgDm": "14403050000", "dwbh": "U1", "ssqq": "2024-04", "ssqz": "2024-05", "sjly": "01",
     "jhsx": "00", "zje": "1,000.00", "jfrs": "x", "mergeText": "g1"}
  ],
  "records": [
    {"id": "7", "sbms": 0, "sbzt": 1, "items": [{"sblsh": "R1", "zje": 10}, {"sblsh": "R2", "zje": 20}]},
    {"id": "8", "sbms": 2, "sbzt": 1}
  ]
})";

// GoogleTest builds a new fixture object for each test, so edits and submissions made in one test
// never reach the next.
class ScriptedHdsbMgrTest : public ::testing::Test {
protected:
  ScriptedHdsbMgrTest() { manager_->Load(rtl::ParseJson(kHdsbFixture), "hdsbMgr"); }

  // Joins the serials without a separator, so a single string comparison checks both which items
  // are in the list and their order. "AC" means A first, then C, and an empty list gives "".
  std::string Serials(const rtl::ComPtr<host::IRcsbMxItems>& items) {
    std::string serials;
    for (int32_t index = 0; index < items->GetCount(); ++index) {
      std::string serial;
      items->GetItem(index)->GetSblsh(serial);
      serials += serial;
    }
    return serials;
  }

  // Must stay above manager_: members are initialised in declaration order, and the manager is
  // built from this pointer. Holding it here also lets a test read the journal after the calls.
  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager_ = rtl::MakeCom<host::ScriptedHdsbMgr>(journal_);
};

TEST_F(ScriptedHdsbMgrTest, LoadUndeclaredItemsFiltersByEachOfItsEightCriteria) {
  struct UndeclaredCriterion {
    int position;  // 0 agency .. 7 period end
    const char* value;
    const char* serials;
  };
  // Position 2 is the period start and position 7 the period end, which is why the two give
  // different items: C starts in 2024-04 but ends in 2024-05 like A. The last two cases cover the
  // edges: an agency that no item has gives an empty list, and an empty criterion filters nothing.
  const UndeclaredCriterion cases[] = {{0, "14403050000", "AC"}, {1, "U2", "B"},  {2, "2024-04", "C"}, {3, "01", "AC"},
                             {4, "01", "B"},           {5, "T", "B"},   {6, "ZJ9", "B"},     {7, "2024-05", "AC"},
                             {0, "14400000000", ""},   {7, "", "ABC"}};
  for (const UndeclaredCriterion& entry : cases) {
    // Seven of the eight strings stay empty on each pass, so the result depends on the one
    // criterion under test.
    std::string criteria[8];
    criteria[entry.position] = entry.value;
    rtl::ComPtr<host::IRcsbMxItems> items;
    manager_->LoadUndeclaredItems(items, criteria[0], criteria[1], criteria[2], criteria[3], criteria[4],
                                  criteria[5], criteria[6], criteria[7]);
    EXPECT_EQ(Serials(items), entry.serials) << "criterion " << entry.position << " = " << entry.value;
  }
  rtl::ComPtr<host::IRcsbMxItems> both;
  // The criteria must hold together. Agency, unit, source and period end fit both A and C; the
  // period start 2024-05 drops C, which starts in 2024-04.
  manager_->LoadUndeclaredItems(both, "14403050000", "U1", "2024-05", "01", "00", "", "", "2024-05");
  EXPECT_EQ(Serials(both), "A");
  auto calls = journal_->CallsOf("IHdsbMgr.LoadUndeclaredItems");
  // The journal keeps the criteria in call order with the empty ones included, so a position in
  // the array is the position of the parameter.
  EXPECT_EQ(calls.back().arguments,
            nlohmann::json({"14403050000", "U1", "2024-05", "01", "00", "", "", "2024-05"}));
}

TEST_F(ScriptedHdsbMgrTest, ItemsKeepWhatTheViewsSetAcrossLoads) {
  rtl::ComPtr<host::IRcsbMxItems> first;
  manager_->LoadUndeclaredItems(first, "", "", "", "", "", "", "", "");
  // Index 1 is item B. Its changes are made through the first list and read back through a second
  // one that holds B alone, so they must live in the manager's items and not just in that list.
  first->GetItem(1)->SetSelected(true);
  first->GetItem(1)->SetBz("备注");
  first->GetItem(1)->SetDjje("5.00");
  rtl::ComPtr<host::IRcsbMxItems> again;
  manager_->LoadUndeclaredItems(again, "", "U2", "", "", "", "", "", "");
  ASSERT_EQ(again->GetCount(), 1);
  std::string remark, offset;
  again->GetItem(0)->GetBz(remark);
  again->GetItem(0)->GetDjje(offset);
  EXPECT_TRUE(again->GetItem(0)->GetSelected());
  EXPECT_EQ(remark, "备注");
  EXPECT_EQ(offset, "5.00");
}

TEST_F(ScriptedHdsbMgrTest, RowsReadLocaleFreeAndBadValuesAreZeroOrEmpty) {
  rtl::ComPtr<host::IRcsbMxItems> items;
  manager_->LoadUndeclaredItems(items, "", "", "", "", "", "", "", "");
  // The fixture writes amounts both as text ("1234.50") and as a JSON number (88.8), and both must
  // read as the same kind of value.
  EXPECT_DOUBLE_EQ(items->GetItem(0)->GetZje(), 1234.5);
  EXPECT_DOUBLE_EQ(items->GetItem(1)->GetZje(), 88.8);
  EXPECT_DOUBLE_EQ(items->GetItem(2)->GetZje(), 0);  // "1,000.00" is no number
  EXPECT_EQ(items->GetItem(0)->GetJfrs(), -1);        // unknown count stays negative
  EXPECT_EQ(items->GetItem(1)->GetJfrs(), 12);
  EXPECT_EQ(items->GetItem(2)->GetJfrs(), 0);
  EXPECT_TRUE(items->GetItem(0)->GetIsCurrent());     // absent: current
  EXPECT_FALSE(items->GetItem(1)->GetIsCurrent());
  // Starts as "x" to show that the getter overwrites its output with an empty text when the item
  // lacks the member, instead of leaving the old value there.
  std::string missing = "x";
  items->GetItem(2)->GetZjyxrq(missing);
  EXPECT_EQ(missing, "");
}

TEST_F(ScriptedHdsbMgrTest, TheThreeListsAreTheItemsDistinctValuesInOrder) {
  std::string periods, notices, sources;
  manager_->GetSsqList(periods);
  manager_->GetZjtzlshList(notices);
  manager_->GetSjlyList(sources);
  // Order is that of first appearance, not sorted: 2024-04 comes last because C is the third item.
  // Each value ends in CR LF, the last one too, and items with an empty or absent value add no
  // line, so a single notice remains.
  EXPECT_EQ(periods, "2024-05\r\n2024-06\r\n2024-04\r\n");
  EXPECT_EQ(notices, "ZJ9\r\n");
  EXPECT_EQ(sources, "01\r\n03\r\n");
}

TEST_F(ScriptedHdsbMgrTest, SortBySsqOrdersThePeriodStarts) {
  rtl::ComPtr<host::IRcsbMxItems> items;
  manager_->LoadUndeclaredItems(items, "", "", "", "", "", "", "", "");
  // Sorts the passed list in place; true means ascending. The starts are A 2024-05, B 2024-06 and
  // C 2024-04, hence C, A, B.
  manager_->SortBySsq(items.Get(), true);
  EXPECT_EQ(Serials(items), "CAB");
  manager_->SortBySsq(items.Get(), false);
  EXPECT_EQ(Serials(items), "BAC");
}

TEST_F(ScriptedHdsbMgrTest, RecordsAnswerQueriesAndTheirItems) {
  nlohmann::json records;
  // Passing -1 for both page number and size asks for the matches unpaged.
  ASSERT_TRUE(manager_->QueryRecords({{"id", "7"}}, records, -1, -1));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["sbms"], 0);
  // The answer leaves out a record's nested items; they are fetched by record id through
  // LoadRecordItems.
  EXPECT_FALSE(records[0].contains("items"));
  ASSERT_TRUE(manager_->QueryRecords({{"sbzt", 1}}, records, -1, -1));
  EXPECT_EQ(records.size(), 2u);
  ASSERT_TRUE(manager_->QueryRecords({{"sbzt", 1}}, records, 2, 1));  // page 2 of size 1
  EXPECT_EQ(records.at(0)["id"], "8");

  rtl::ComPtr<host::IRcsbMxItems> items;
  ASSERT_TRUE(manager_->LoadRecordItems("7", items));
  EXPECT_EQ(Serials(items), "R1R2");
  EXPECT_EQ(items->GetItem(0)->GetRecordNo(), 7);
  // An unknown id must also empty the list. It still holds R1 and R2 from the call before, and a
  // caller that ignored the result would otherwise show them under the wrong record.
  EXPECT_FALSE(manager_->LoadRecordItems("99", items));
  EXPECT_EQ(items->GetCount(), 0);
  std::string error;
  manager_->GetErrorText(error);
  EXPECT_FALSE(error.empty());
}

TEST_F(ScriptedHdsbMgrTest, ScriptedOperationsAnswerAndUnscriptedOnesFail) {
  // The fixture scripts this operation with result 3, and that number comes back whatever the
  // arguments are. PrepareWorkData below has no script, so it fails and names itself in the error
  // text.
  EXPECT_EQ(manager_->DownloadUndeclaredItems(0, nullptr, 0, true, 0, 0, false), 3);
  EXPECT_FALSE(manager_->PrepareWorkData());
  std::string error;
  manager_->GetErrorText(error);
  EXPECT_EQ(error, "[stand-in] IHdsbMgr.PrepareWorkData not scripted");
  std::string task;
  rtl::ComPtr<host::IRcsbMxItems> items;
  manager_->LoadUndeclaredItems(items, "", "", "", "", "", "", "", "");
  EXPECT_FALSE(items->GetItem(0)->BeginZgmxStep1(task));
  // Items keep an error text of their own: this failure is read from the item, not from the
  // manager.
  items->GetItem(0)->GetErrorText(error);
  EXPECT_EQ(error, "[stand-in] IRcsbMx.BeginZgmxStep1 not scripted");
}

TEST(ScriptedPkqcTest, TheBatchDeductionPageIsACursorOverTheStoredRows) {
  auto manager = rtl::MakeCom<host::ScriptedHdsbMgr>(std::make_shared<host::CallJournal>());
  std::string error;
  ASSERT_TRUE(manager->SavePkqc("D", "", "", rtl::ParseJson(R"([
      {"xh": "1", "pkztDm": "01", "jfje": "100.50"}, 7, {"xh": "2", "pkztDm": "02", "jfje": 3}])"), error));
  rtl::ComPtr<host::IPkqcList> page;
  ASSERT_TRUE(manager->QueryPkqc("D", nlohmann::json::object(), 1, 20, page));
  ASSERT_EQ(page->GetCount(), 2);  // a row that is no object is left out
  std::vector<std::string> states;
  std::vector<const void*> pointers;
  double total = 0;
  // The list works as a cursor. First goes to the first row, Next moves on and Eof turns true past
  // the last one, so GetField and GetRowPointer speak of the current row.
  for (page->First(); !page->Eof(); page->Next()) {
    std::string state;
    page->GetField("pkztDm", state);
    states.push_back(state);
    pointers.push_back(page->GetRowPointer());
    total += page->GetNumber("jfje");
  }
  EXPECT_EQ(states, (std::vector<std::string>{"01", "02"}));
  // 100.5 from the text "100.50" plus 3 from a JSON number.
  EXPECT_DOUBLE_EQ(total, 103.5);
  // Past the end there is no current row, so the pointer is null. Locate then brings the cursor
  // back to a row by the pointer taken during the walk, and refuses an address that belongs to no
  // row.
  EXPECT_EQ(page->GetRowPointer(), nullptr);
  ASSERT_TRUE(page->Locate(pointers[0]));
  std::string number;
  page->GetField("xh", number);
  EXPECT_EQ(number, "1");
  int elsewhere = 0;
  EXPECT_FALSE(page->Locate(&elsewhere));
}

// Rows of two serials and states, two units and agencies, stored under "pkqc".
nlohmann::json PkqcStoreRows() {
  return rtl::ParseJson(R"([
      {"ysbxh": "Y1", "xh": "1", "fkssqq": "2026-09-01", "fkssqz": "2026-09-30", "pkzt": "02", "dwbh": "DW1", "sbjbjg": "A"},
      {"ysbxh": "Y1", "xh": "2", "fkssqq": "2026-10-01", "fkssqz": "2026-10-31", "pkzt": "01", "dwbh": "DW1", "sbjbjg": "A"},
      {"ysbxh": "Y2", "xh": "1", "fkssqq": "2026-11-01", "fkssqz": "2026-11-30", "pkzt": "02", "dwbh": "DW2", "sbjbjg": "B"}])");
}

TEST(ScriptedPkqcTest, TheStoreIsFilteredPagedAndVoidedAsTheScriptAnswers) {
  auto manager = rtl::MakeCom<host::ScriptedHdsbMgr>(std::make_shared<host::CallJournal>());
  manager->Load({{"pkqc", PkqcStoreRows()},
                 {"ZfPkqc", {{"out", {{"rows", {{{"ysbxh", "Y1"}, {"xh", "1"}, {"zfclzt", "000"}},
                                                {{"ysbxh", "Y1"}, {"xh", "2"}, {"zfclzt", "E"}}}}}}}}},
                "hdsbMgr");
  // Counts expected of the three stored rows. A lower month of 2026-10 keeps the October and
  // November rows, an upper one the September and October rows; the bounds are months while the
  // rows hold full days. Empty texts do not filter, and conditions given together must all hold.
  struct PkqcCondition {
    nlohmann::json condition;
    int32_t count;
  } conditions[] = {
      {nlohmann::json::object(), 3},
      {{{"sFkssqQ", "2026-10"}, {"sFkssqZ", ""}}, 2},
      {{{"sFkssqQ", ""}, {"sFkssqZ", "2026-10"}}, 2},
      {{{"Pkzt", "02"}}, 2},
      {{{"dwsbbm", "DW1"}, {"Sbjbjg", "A"}, {"Pkzt", ""}}, 2},
      {{{"Sbjbjg", "B"}, {"sFkssqQ", "2026-12"}}, 0},
  };
  for (const PkqcCondition& entry : conditions) {
    EXPECT_EQ(manager->CountPkqc("D", entry.condition), entry.count) << entry.condition.dump();
  }
  rtl::ComPtr<host::IPkqcList> page;
  // Page 2 of size 2 over three rows leaves just the third, Y2. Page 0 with size 0, further down,
  // returns the whole store.
  ASSERT_TRUE(manager->QueryPkqc("D", nlohmann::json::object(), 2, 2, page));
  ASSERT_EQ(page->GetCount(), 1);
  std::string serial;
  page->GetField("ysbxh", serial);
  EXPECT_EQ(serial, "Y2");
  ASSERT_TRUE(manager->QueryPkqc("D", nlohmann::json::object(), 0, 0, page));
  EXPECT_EQ(page->GetCount(), 3);

  nlohmann::json rows;
  std::string text;
  ASSERT_TRUE(manager->GetZfPkqc("D", "Y1", 0, rows, text));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(manager->HasKkfbPkqc(rows));
  std::string reason;
  // The rows go in and out: the script's answer puts a zfclzt on each, "000" for the first and "E"
  // for the second. UpdatePkqcZt then takes these same rows, so it has to follow this call.
  ASSERT_TRUE(manager->ZfPkqc("D", rows, reason, nullptr, 100));
  std::string error;
  ASSERT_TRUE(manager->UpdatePkqcZt("D", rows, error));
  // Only the row answered with zeros is void: it is no longer offered.
  ASSERT_TRUE(manager->GetZfPkqc("D", "Y1", 0, rows, text));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["xh"], "2");
  EXPECT_FALSE(manager->HasKkfbPkqc(rows));
}

TEST(ScriptedHdsbMgrLoadTest, DataMembersOfTheWrongTypeAreNamed) {
  struct WrongHdsbData {
    const char* member;
    const char* failure;
  };
  // The reported path has to lead to the faulty member, with array positions counted from 0: in
  // the second case the empty object at 0 is accepted and the text at 1 is named.
  const WrongHdsbData cases[] = {
      {R"({"items": {}})", "Scenario member \"hdsbMgr.items\" must be an array"},
      {R"({"items": [{}, "x"]})", "Scenario member \"hdsbMgr.items[1]\" must be an object"},
      {R"({"records": [{"id": "1", "items": 3}]})", "Scenario member \"hdsbMgr.records[0].items\" must be an array"},
      {R"({"item": {"DownloadZgmx": 1}})", "Scenario member \"hdsbMgr.item.DownloadZgmx\" must be an object"},
  };
  for (const WrongHdsbData& entry : cases) {
    auto manager = rtl::MakeCom<host::ScriptedHdsbMgr>(std::make_shared<host::CallJournal>());
    EXPECT_EQ(host::testing::FailureText([&] { manager->Load(rtl::ParseJson(entry.member), "hdsbMgr"); }),
              entry.failure);
  }
}

TEST_F(ScriptedHdsbMgrTest, ASubmittedGroupIsCompletedAndLeavesTheUndeclaredItemsAndAFailedOneStays) {
  // This second Load brings scripts but no items, and the fixture's three items stay. An array of
  // answers is used up in order: the first call succeeds, the second fails.
  manager_->Load(rtl::ParseJson(R"({
    "SubmitDeclaration": [{"out": {"declaration": {"sbbh": "D1"}}}, {"result": false, "error": "网络中断"}],
    "FetchDeclarationResult": [{"out": {"declaration": {"sbzt": 1}}}, {"result": false, "error": "10042 超时"}]
  })"),
                 "hdsbMgr");
  rtl::ComPtr<host::IRcsbMxItems> all;
  manager_->LoadUndeclaredItems(all, "", "", "", "", "", "", "", "");
  auto group = rtl::MakeCom<host::RcsbMxItems>();
  group->Add(all->GetItem(0).Get());
  group->Add(all->GetItem(2).Get());
  nlohmann::json declaration = {{"sbms", 4}};
  ASSERT_TRUE(manager_->SubmitDeclaration("10114403000046211548", group.Get(), declaration, nullptr, 0));
  // The sum is 1234.5 because C's "1,000.00" reads as 0. The period start is 2024-05 although C
  // begins in 2024-04, so it is not the earliest of the group. The ID 9 follows the fixture's
  // records 7 and 8, and sbbh comes from the script.
  EXPECT_EQ(declaration, rtl::ParseJson(R"({"sbms": 4, "djxh": "10114403000046211548", "itemCount": 2,
    "zje": 1234.5, "sbzt": 0, "swjgDm": "", "ssqq": "2024-05", "ssqz": "2024-05", "sbbh": "D1", "ID": 9})"));
  rtl::ComPtr<host::IRcsbMxItems> left;
  manager_->LoadUndeclaredItems(left, "", "", "", "", "", "", "", "");
  EXPECT_EQ(Serials(left), "B");

  auto other = rtl::MakeCom<host::RcsbMxItems>();
  other->Add(left->GetItem(0).Get());
  nlohmann::json failed = {{"sbms", 0}};
  EXPECT_FALSE(manager_->SubmitDeclaration("10114403000046211548", other.Get(), failed, nullptr, 0));
  // A failed submission must leave the caller's declaration as it was and keep B among the
  // undeclared items, so that it can be submitted again.
  EXPECT_EQ(failed, nlohmann::json({{"sbms", 0}}));
  manager_->LoadUndeclaredItems(left, "", "", "", "", "", "", "", "");
  EXPECT_EQ(Serials(left), "B");
  std::string error;
  manager_->GetErrorText(error);
  EXPECT_EQ(error, "网络中断");

  EXPECT_TRUE(manager_->FetchDeclarationResult(declaration, nullptr, 0));
  EXPECT_EQ(declaration["sbzt"], 1);
  EXPECT_EQ(declaration["sbbh"], "D1");
  // The second scripted answer fails, and the state fetched before, 1, must survive it.
  EXPECT_FALSE(manager_->FetchDeclarationResult(declaration, nullptr, 0));
  EXPECT_EQ(declaration["sbzt"], 1);
}

}  // namespace
