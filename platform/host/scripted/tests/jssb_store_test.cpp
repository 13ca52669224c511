// The settlement store behind the settlement component: conditions and pages, details by id, the lists
// and counts, saving new and changed records, deleting all or nothing; and the component answering from
// its script where the scenario gives one.

#include <gtest/gtest.h>

#include "host/scripted/jssb_store.h"
#include "host/scripted/scripted_jssb.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace {

// The details amount follows from the id, 300.0 for id 3, so a test can tell whose details it got.
nlohmann::json SettlementRecord(int id, const char* office, const char* year, int sbzt) {
  return {{"id", id}, {"swjgdm", office}, {"jsnf", year}, {"sbzt", sbzt}, {"mxlb", {{{"gzze", id * 100.0}}}}};
}

// The records are loaded as 4, 2, 3 on purpose: queries must answer by ascending id, not in load
// order. Ids 2 and 4 share an office, and 3 and 4 share a year.
host::JssbStore SeededStore() {
  host::JssbStore store;
  store.Load({{"records",
               {SettlementRecord(4, "14403050000", "2025", 1), SettlementRecord(2, "14403050000", "2024", -1),
                SettlementRecord(3, "14403060000", "2025", -1)}},
              {"initData", {{{"gzze", 1.0}}}}},
             "jssbIntf");
  return store;
}

// Also checks that query answers leave out the mxlb details, which are fetched by id through
// Details.
std::vector<int> IdsOf(const nlohmann::json& records) {
  std::vector<int> ids;
  for (const auto& record : records) {
    EXPECT_FALSE(record.contains("mxlb"));
    ids.push_back(record["id"].get<int>());
  }
  return ids;
}

TEST(JssbStoreTest, ConditionsMatchAsTextsAndPagesCountFromOne) {
  const host::JssbStore store = SeededStore();
  // With -1 for both page and size the whole result comes back.
  EXPECT_EQ(IdsOf(store.Query(nlohmann::json::object(), -1, -1)), (std::vector<int>{2, 3, 4}));
  // The condition is the text "-1" while the record holds the number -1, and they must still
  // match.
  EXPECT_EQ(IdsOf(store.Query({{"jsnf", "2025"}, {"sbzt", "-1"}}, -1, -1)), (std::vector<int>{3}));
  // This office has ids 2 and 4, so page 2 with one record per page is id 4.
  EXPECT_EQ(IdsOf(store.Query({{"swjgdm", "14403050000"}}, 2, 1)), (std::vector<int>{4}));
  // Two per page puts three records on pages 1 and 2. Page 3 is empty rather than an error.
  EXPECT_EQ(IdsOf(store.Query(nlohmann::json::object(), 3, 2)), (std::vector<int>{}));
  EXPECT_EQ(store.Count({{"jsnf", "2025"}}), 2);
  EXPECT_EQ(store.Count({{"sbzt", "99"}}), 0);
}

TEST(JssbStoreTest, ListsAndCountsComeFromTheRecords) {
  const host::JssbStore store = SeededStore();
  // Offices come once each in ascending order, though one of them has two records. Years come once
  // each too, but with the latest first.
  EXPECT_EQ(store.TaxOffices(), rtl::ParseJson(R"([{"swjgdm":"14403050000"},{"swjgdm":"14403060000"}])"));
  EXPECT_EQ(store.Years(), rtl::ParseJson(R"([{"jsnf":"2025"},{"jsnf":"2024"}])"));
  EXPECT_EQ(store.OfficesDeclared("2025"), 1);  // the other office's is not submitted yet
  EXPECT_EQ(store.OfficesDeclared("2023"), 0);
  nlohmann::json details;
  ASSERT_TRUE(store.Details("3", details));
  EXPECT_EQ(details, rtl::ParseJson(R"([{"gzze":300.0}])"));
  EXPECT_FALSE(store.Details("9", details));
}

// States 0, 1, 3 and 5 count as declared, while -1, 2 and 4 do not. A fresh store for each state
// keeps the single record from mixing with the previous one.
TEST(JssbStoreTest, AnOfficeCountsAsDeclaredWhileItsDeclarationStands) {
  const struct {
    int sbzt;
    int declared;
  } cases[] = {{-1, 0}, {0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}};
  for (const auto& c : cases) {
    host::JssbStore store;
    store.Load({{"records", {SettlementRecord(1, "14403050000", "2025", c.sbzt)}}}, "jssbIntf");
    EXPECT_EQ(store.OfficesDeclared("2025"), c.declared) << "sbzt " << c.sbzt;
  }
}

// The steps build on each other: the new record takes id 5, one above the highest seeded id, and
// the later count and deletes rely on it.
TEST(JssbStoreTest, SaveGivesANewIdOrReplacesAndDeleteIsAllOrNothing) {
  host::JssbStore store = SeededStore();
  nlohmann::json fresh = SettlementRecord(-1, "14403070000", "2025", -1);
  ASSERT_TRUE(store.Save(fresh));
  // Save writes the given id back into the caller's record.
  EXPECT_EQ(fresh["id"], 5);
  nlohmann::json changed = SettlementRecord(3, "14403060000", "2025", -1);
  changed["bz"] = "a=1;b";
  ASSERT_TRUE(store.Save(changed));
  EXPECT_EQ(store.Query({{"swjgdm", "14403060000"}}, -1, -1)[0]["bz"], "a=1;b");
  nlohmann::json unknown = SettlementRecord(42, "14403060000", "2025", -1);
  // An id other than -1 must already exist; 42 is refused and not added as a new record.
  EXPECT_FALSE(store.Save(unknown));
  EXPECT_FALSE(store.Delete({"2", "42"}));
  // Three seeded records and the new one make 4. This shows both that 42 was not saved and that id
  // 2 survived the failed delete, although it was named before the unknown id.
  EXPECT_EQ(store.Count(nlohmann::json::object()), 4);
  EXPECT_TRUE(store.Delete({"2", "5"}));
  EXPECT_EQ(IdsOf(store.Query(nlohmann::json::object(), -1, -1)), (std::vector<int>{3, 4}));
}

// A digit text, null and a fraction are each refused while loading, so a bad scenario fails at
// once and not in a later query.
TEST(JssbStoreTest, RecordsWithoutAWholeNumberIdAreRefused) {
  host::JssbStore store;
  for (const nlohmann::json& id : {nlohmann::json("7"), nlohmann::json(nullptr), nlohmann::json(1.5)}) {
    nlohmann::json record = SettlementRecord(1, "1", "2025", 1);
    record["id"] = id;
    EXPECT_THROW(store.Load({{"records", {record}}}, "jssbIntf"), rtl::Exception) << id.dump();
  }
}

TEST(JssbStoreTest, TheComponentAnswersFromItsStoreUnlessScripted) {
  auto journal = std::make_shared<host::CallJournal>();
  host::ScriptedJssb component(journal);
  component.Load({{"records", {SettlementRecord(1, "14403050000", "2025", 1)}},
                  {"CountYjssb", {{"result", 7}}}},
                 "jssbIntf");
  // The scripted 7 wins over the store, which holds a single record. The next count has no script
  // and so comes from that record.
  EXPECT_EQ(component.CountYjssb("2025"), 7);
  EXPECT_EQ(component.CountJssbList(nlohmann::json::object()), 1);
  nlohmann::json details;
  EXPECT_FALSE(component.LoadJssbMx("8", details));
  std::string error;
  component.GetErrorText(error);
  EXPECT_EQ(error, "结算申报记录不存在");
  // The call is journalled with its argument even though it was answered from the store and
  // failed.
  EXPECT_EQ(journal->CallsOf("IJssbIntf.LoadJssbMx").at(0).arguments, nlohmann::json({"8"}));
}

}  // namespace
