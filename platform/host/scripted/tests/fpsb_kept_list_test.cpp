// The batched declaration stand-in's kept list: adding replaces it, counting and querying filter it by
// the query's members, the query sorts by period start either way, and scripted steps still answer.

#include <gtest/gtest.h>

#include "host/scripted/scripted_fpsb.h"

namespace {

class FpsbKeptListTest : public ::testing::Test {
protected:
  // Fills the kept list through the interface, as a caller would, with one item per row. Values
  // are read as strings, so a row holding a number would throw here.
  void Add(const std::vector<nlohmann::json>& rows) {
    rtl::ComPtr<host::IFpsbZgmxItems> lines;
    fpsb_->NewFailureItems(lines);
    for (const auto& row : rows) {
      rtl::ComPtr<host::IFpsbZgmxItem> item;
      fpsb_->NewFpsbItem(item);
      for (const auto& [name, value] : row.items()) item->SetField(name, value.get<std::string>());
      lines->Add(item.Get());
    }
    // A fatal assertion in a helper leaves only the helper; the calling test would go on with the
    // old list.
    ASSERT_TRUE(fpsb_->AddToFpsbList(lines.Get(), nullptr));
  }
  // Returns the xm values joined in answer order, so one short string checks filter and order
  // together. The check inside is non-fatal because a fatal one needs a function returning void.
  std::string Query(const std::function<void(host::IFpsbQuery&)>& set) {
    rtl::ComPtr<host::IFpsbQuery> query;
    fpsb_->NewFpsbQuery(query);
    set(*query);
    rtl::ComPtr<host::IFpsbItems> rows;
    fpsb_->NewFpsbItems(rows);
    EXPECT_TRUE(fpsb_->QueryFpsbList(query.Get(), rows.Get(), nullptr));
    std::string names;
    for (int32_t i = 0; i < rows->GetCount(); ++i) {
      std::string name;
      rows->GetRecord(i)->GetField("xm", name);
      names += name;
    }
    return names;
  }

  // Must stay declared before fpsb_, whose initializer uses it; members are initialized in the
  // order of declaration.
  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedFpsb> fpsb_ = rtl::MakeCom<host::ScriptedFpsb>(journal_);
};

// The period is a single month: ssqz repeats ssqq.
nlohmann::json KeptRow(const char* name, const char* ssqq, const char* dwbh) {
  return {{"xm", name}, {"ssqq", ssqq}, {"ssqz", ssqq}, {"dwbh", dwbh}};
}

TEST_F(FpsbKeptListTest, QueriesFilterAndSortByPeriodStartEitherWayStably) {
  // Added out of period order, with B and C sharing 2024-05, to tell sorting from insertion order.
  Add({KeptRow("B", "2024-05", "D1"), KeptRow("A", "2024-04", "D2"), KeptRow("C", "2024-05", "D1"),
       KeptRow("D", "2024-06", "D1")});
  EXPECT_EQ(Query([](host::IFpsbQuery&) {}), "ABCD");
  // Descending is not the ascending answer reversed, which would be DCBA: B stays ahead of C
  // because equal periods keep the order in which they were added.
  EXPECT_EQ(Query([](host::IFpsbQuery& q) { q.SetSort(false); }), "DBCA");
  EXPECT_EQ(Query([](host::IFpsbQuery& q) { q.SetDwbh("D1"); }), "BCD");
  // Both bounds are inclusive, so a range of one month finds the rows of that month.
  EXPECT_EQ(Query([](host::IFpsbQuery& q) { q.SetSsqq("2024-05"); q.SetSsqz("2024-05"); }), "BC");
  EXPECT_EQ(Query([](host::IFpsbQuery& q) { q.SetXm("C"); }), "C");
  EXPECT_EQ(Query([](host::IFpsbQuery& q) { q.SetDwbh(""); }), "ABCD");  // an empty member filters nothing
}

TEST_F(FpsbKeptListTest, AddingReplacesTheListAndCountsFollowIt) {
  rtl::ComPtr<host::IFpsbQuery> all;
  fpsb_->NewFpsbQuery(all);
  EXPECT_EQ(fpsb_->CountFpsbList(all.Get()), 0);
  Add({KeptRow("A", "2024-04", "D1"), KeptRow("B", "2024-05", "D2")});
  EXPECT_EQ(fpsb_->CountFpsbList(all.Get()), 2);
  Add({KeptRow("C", "2024-06", "D1")});
  // One, not three: the second call dropped A and B.
  EXPECT_EQ(fpsb_->CountFpsbList(all.Get()), 1);
  EXPECT_EQ(Query([](host::IFpsbQuery&) {}), "C");
  EXPECT_EQ(journal_->CallsOf("IFpsbIntf.AddToFpsbList").size(), 2u);
}

// The rows a query hands out read the kept ones in place: changing one changes only that row, and a list
// added later leaves the rows handed out before as they were.
TEST_F(FpsbKeptListTest, ARowHandedOutChangesAloneAndOutlivesTheListItCameFrom) {
  Add({KeptRow("A", "2024-04", "D1"), KeptRow("B", "2024-05", "D2")});
  rtl::ComPtr<host::IFpsbItems> rows;
  fpsb_->NewFpsbItems(rows);
  // A null query filters nothing, so both rows are handed out.
  ASSERT_TRUE(fpsb_->QueryFpsbList(nullptr, rows.Get(), nullptr));
  ASSERT_EQ(rows->GetCount(), 2);
  rows->GetRecord(0)->SetField("xm", "Z");
  std::string name;
  rows->GetRecord(0)->GetField("xm", name);
  EXPECT_EQ(name, "Z");
  // A field that was not set still reads the kept row's value after the change to xm.
  rows->GetRecord(0)->GetField("dwbh", name);
  EXPECT_EQ(name, "D1");
  // The change must not reach the kept list, or the next query would answer "ZB".
  EXPECT_EQ(fpsb_->KeptList()[0]["xm"], "A");
  EXPECT_EQ(Query([](host::IFpsbQuery&) {}), "AB");

  // Replaces the list while rows still refers to A and B; the row must keep its data alive for the
  // reads below.
  Add({KeptRow("C", "2024-06", "D1")});
  rows->GetRecord(1)->GetField("xm", name);
  EXPECT_EQ(name, "B");
  nlohmann::json fields;
  rows->GetRecord(1)->ToJson(fields);
  EXPECT_EQ(fields, KeptRow("B", "2024-05", "D2"));
}

TEST_F(FpsbKeptListTest, ScriptedStepsAnswerInsteadOfTheKeptList) {
  Add({KeptRow("A", "2024-04", "D1")});
  // The scripted refusal covers the add and its error text; the scripted 7 covers the count.
  fpsb_->Script().Load({{"AddToFpsbList", {{"result", false}, {"error", "列表已锁定"}}},
                        {"CountFpsbList", {{"result", 7}}}},
                       "fpsbIntf", {});
  rtl::ComPtr<host::IFpsbZgmxItems> lines;
  fpsb_->NewFailureItems(lines);
  EXPECT_FALSE(fpsb_->AddToFpsbList(lines.Get(), nullptr));
  EXPECT_EQ(fpsb_->Script().LastError(), "列表已锁定");
  // The refused call passed an empty list, so a size of 1 proves that it replaced nothing.
  EXPECT_EQ(fpsb_->KeptList().size(), 1u);
  // The kept list holds one row, so the 7 can only come from the script.
  EXPECT_EQ(fpsb_->CountFpsbList(nullptr), 7);
}

}  // namespace
