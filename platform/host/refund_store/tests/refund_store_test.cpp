/*
 * Exercises the refund store through its public calls against a real database connection. The
 * fixture creates the table from the company template, then loads six seeded applications, and the
 * tests read them back by filter, page and record id. Later tests change rows with status answers,
 * new applications, attachments and account corrections, and look at the outcome through the same
 * list queries. A last test without the fixture runs a store whose connection is null. Seed values
 * and expected ids depend on each other, so a changed seed row affects several tests.
 */
#include "host/refund_store/refund_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/platform_manager.h"
#include "host/tests/host_test_support.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

// The store's table exactly as the company template makes it.
std::string RefundTableSchema() {
  std::ifstream file(std::string(M7_SOURCE_DIR) + "/resources/db/Data_template.sql");
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  // Without the table's text start is npos, and a search from there gives npos for end too, so the
  // one check below covers a missing file, table or terminator. The text ends at the first ");"
  // after the start.
  const size_t start = all.find("CREATE TABLE sb_dwtfsqb");
  const size_t end = all.find(");", start);
  if (start == std::string::npos || end == std::string::npos) return "";
  return all.substr(start, end + 2 - start);
}

// The rows cover the cases the tests need: A1 and A6 are still open, one with isProce "Y" and one
// with "n"; A2 is settled; A3 and A4 share a list although their tflx differs; A5 has another
// payer kind and two invalid states; A6 has no states and a time after its date.
nlohmann::json RefundSeed() {
  return rtl::ParseJson(R"({"offsetEnabled": false, "applications": [
    {"tdsfuuid": "A1", "tflx": 1, "jfrlxDm": "3", "lrrq": "2026-11-02", "hyzt": 0, "isProce": "Y",
     "lcslid": "L1", "sbftfmxGrid": [{"tfsqmxuuid": "D1"}]},
    {"tdsfuuid": "A2", "tflx": 1, "jfrlxDm": "3", "lrrq": "2026-11-20", "hyzt": 1, "tfzt": 1},
    {"tdsfuuid": "A3", "tflx": 3, "jfrlxDm": "3", "lrrq": "2026-12-01", "hyzt": 1, "tfzt": 0},
    {"tdsfuuid": "A4", "tflx": 4, "jfrlxDm": "3", "lrrq": "2026-12-03", "hyzt": 3},
    {"tdsfuuid": "A5", "tflx": 1, "jfrlxDm": "4", "lrrq": "2026-12-05", "hyzt": "abc", "tfzt": 9},
    {"tdsfuuid": "A6", "tflx": 1, "jfrlxDm": "3", "lrrq": "2026-12-06 10:11:12", "isProce": "n"}
  ]})");
}

class RefundStoreTest : public ::testing::Test {
protected:
  // The table must exist before Load, which puts the seeds into it. The ASSERT checks stop the
  // setup early, so a missing connection or template shows as itself and not as failures in every
  // list.
  void SetUp() override {
    rtl::ComPtr<IDBMechanism> connection = Connection();
    ASSERT_TRUE(connection);
    const std::string schema = RefundTableSchema();
    ASSERT_FALSE(schema.empty());
    connection->ExecSQL(schema);
    store_->Load(RefundSeed(), "refundStore");
  }

  rtl::ComPtr<IDBMechanism> Connection() {
    rtl::ComPtr<IDBMechanism> connection;
    platform_->GetDBMechanism(platform_->ConnectionName(), connection);
    return connection;
  }

  // The ids in the order the store returned them, so that comparing them checks sorting as well as
  // filtering. A row without an id yields "" and makes the comparison fail.
  std::vector<std::string> PageIds(const nlohmann::json& query, int32_t page = 1, int32_t size = 20) {
    nlohmann::json rows;
    EXPECT_TRUE(store_->GetApplicationPage(query, page, size, rows));
    std::vector<std::string> ids;
    for (const nlohmann::json& row : rows) ids.push_back(row.value("tdsfuuid", ""));
    return ids;
  }

  // Finds a row through the list query, trying kinds 1 and 3 for both payer kinds; kind 3 also
  // lists tflx 4, so A4 is reachable. It looks at the first 50 rows of each list and answers null
  // when the id is in none.
  nlohmann::json Row(const std::string& tdsfuuid) {
    nlohmann::json rows;
    for (int32_t kind : {1, 3}) {
      for (const char* payer : {"3", "4"}) {
        store_->GetApplicationPage({{"tflx", kind}, {"jfrlxDm", payer}}, 1, 50, rows);
        for (const nlohmann::json& row : rows) {
          if (row.value("tdsfuuid", "") == tdsfuuid) return row;
        }
      }
    }
    return nullptr;
  }

  testing::HostFolder folder_;
  // Members are built in this order and destroyed in reverse: the platform needs the folder's
  // configuration, and the store's callback goes through platform_, so both must outlive the
  // store.
  rtl::ComPtr<PlatformManager> platform_ = rtl::MakeCom<PlatformManager>(folder_.Config());
  rtl::ComPtr<RefundStore> store_ = rtl::MakeCom<RefundStore>([this] { return Connection(); });
};

// One query with the ids it must give, in list order; name labels a failure.
struct RefundListCase {
  const char* name;
  nlohmann::json query;
  std::vector<std::string> ids;
};

TEST_F(RefundStoreTest, ListsTheSeededApplicationsNewestFirstByEveryFilter) {
  // In the date case both ends count: A2 lies on the first day and A6 on the last, its 10:11:12
  // ignored, while A1 of 2026-11-02 falls outside. A hyzt of "abc" must match nothing rather than
  // drop the filter.
  const RefundListCase cases[] = {
      {"kind 1 of payer kind 3", {{"jfrlxDm", "3"}, {"tflx", 1}}, {"A6", "A2", "A1"}},
      {"payer kind 4", {{"jfrlxDm", "4"}, {"tflx", 1}}, {"A5"}},
      {"employee detail covers offsets", {{"jfrlxDm", "3"}, {"tflx", 3}}, {"A4", "A3"}},
      {"way refund", {{"jfrlxDm", "3"}, {"tflx", 3}, {"tdffDm", "1"}}, {"A3"}},
      {"way offset", {{"jfrlxDm", "3"}, {"tflx", 3}, {"tdffDm", "2"}}, {"A4"}},
      {"review state", {{"jfrlxDm", "3"}, {"tflx", 1}, {"hyzt", "1"}}, {"A2"}},
      {"refund state", {{"jfrlxDm", "3"}, {"tflx", 3}, {"tfzt", "0"}}, {"A3"}},
      {"state that is none", {{"jfrlxDm", "3"}, {"tflx", 1}, {"hyzt", "abc"}}, {}},
      {"dates, a time of day ignored",
       {{"jfrlxDm", "3"}, {"tflx", 1}, {"sqrqq", "2026-11-20"}, {"sqrqz", "2026-12-06"}},
       {"A6", "A2"}},
      {"unknown mode", {{"jfrlxDm", ""}, {"tflx", 0}}, {}},
  };
  for (const RefundListCase& entry : cases) {
    EXPECT_EQ(PageIds(entry.query), entry.ids) << entry.name;
    // The count ignores paging; it can equal the number of listed ids because no case has more
    // than the 20 rows of a page.
    EXPECT_EQ(store_->CountApplications(entry.query), static_cast<int32_t>(entry.ids.size())) << entry.name;
  }
  const nlohmann::json kindOne = {{"jfrlxDm", "3"}, {"tflx", 1}};
  // Three rows in pages of two: page 2 holds the oldest, A1, and page 3 is empty but still a
  // success, since PageIds expects true.
  EXPECT_EQ(PageIds(kindOne, 2, 2), std::vector<std::string>{"A1"});
  EXPECT_EQ(PageIds(kindOne, 3, 2), std::vector<std::string>{});
  EXPECT_FALSE(store_->IsOffsetEnabled());
}

TEST_F(RefundStoreTest, RowsCarryTheRecordIdAndStatesWithMissingOrBadStatesAsMinusOne) {
  // A5 was seeded with "abc" and 9; neither is a valid state, and both read as -1.
  const nlohmann::json bad = Row("A5");
  EXPECT_EQ(bad["hyzt"], -1);
  EXPECT_EQ(bad["tfzt"], -1);
  const nlohmann::json first = Row("A1");
  // The id is assigned by the store, not the seed, and is the key to the details, which the list
  // row itself leaves out.
  ASSERT_TRUE(first.contains("id"));
  nlohmann::json details;
  ASSERT_TRUE(store_->GetApplicationDetails(first["id"].get<int32_t>(), details));
  EXPECT_EQ(details, rtl::ParseJson(R"([{"tfsqmxuuid": "D1"}])"));
  EXPECT_FALSE(first.contains("sbftfmxGrid"));
}

TEST_F(RefundStoreTest, SeedsGoOnlyIntoAnEmptyTableAndOnlyOnce) {
  EXPECT_EQ(store_->CountApplications({{"jfrlxDm", "3"}, {"tflx", 1}}), 3);
  // A second store has no memory of the first load, so only the rows already in the table can keep
  // it from seeding again; the count stays 3 (A1, A2, A6).
  rtl::ComPtr<RefundStore> second = rtl::MakeCom<RefundStore>([this] { return Connection(); });
  second->Load(RefundSeed(), "refundStore");
  EXPECT_EQ(second->CountApplications({{"jfrlxDm", "3"}, {"tflx", 1}}), 3);
}

TEST_F(RefundStoreTest, OpenApplicationsAreSplitByWorkflowAndAnswersApplyByTheirId) {
  nlohmann::json gzl;
  nlohmann::json jbl;
  // A1 goes to the first list for its isProce "Y" and A6 to the second for "n". A2 is missing
  // because its hyzt of 1 is settled, A5 because of its payer kind.
  ASSERT_TRUE(store_->GetStatusQueryLists(gzl, jbl, "3", 1, 1));
  EXPECT_EQ(gzl, rtl::ParseJson(R"([{"tdsfuuid": "A1", "lcslid": "L1", "hdslid": ""}])"));
  EXPECT_EQ(jbl, rtl::ParseJson(R"([{"tdsfuuid": "A6", "lcslid": "", "hdslid": ""}])"));

  // The text "01" must be stored as 1. The unknown id must not fail the whole answer, and A6's
  // invalid states must not stop its message from being saved.
  const nlohmann::json answer = rtl::ParseJson(R"({"gzlList": [
      {"tdsfuuid": "A1", "hyzt": "01", "tfzt": "01", "hytgje_mx_hj": "12.50"},
      {"tdsfuuid": "NOT-STORED", "hyzt": 1}],
    "jblList": [{"tdsfuuid": "A6", "hyzt": "x", "tfzt": 7, "sbbmhybtgyy": "原因"}]})");
  ASSERT_TRUE(store_->SaveStatusResult(answer));
  const nlohmann::json settled = Row("A1");
  EXPECT_EQ(settled["hyzt"], 1);
  EXPECT_EQ(settled["tfzt"], 1);
  EXPECT_EQ(settled["hytgje_mx_hj"], "12.50");
  const nlohmann::json untouched = Row("A6");
  EXPECT_EQ(untouched["hyzt"], -1);
  EXPECT_EQ(untouched["tfzt"], -1);
  EXPECT_EQ(untouched["sbbmhybtgyy"], "原因");

  // A1 is settled now, yet the call succeeds because A6 is still open; payer kind 4 with kind 3
  // has no rows at all and gives false.
  ASSERT_TRUE(store_->GetStatusQueryLists(gzl, jbl, "3", 1, 1));
  EXPECT_TRUE(gzl.empty());
  EXPECT_FALSE(store_->GetStatusQueryLists(gzl, jbl, "4", 3, 1));
  // An answer in which no entry names an application is refused, whatever its JSON type.
  for (const char* empty : {R"({})", R"([])", R"("text")", R"({"gzlList": [{"hyzt": 1}]})"}) {
    EXPECT_FALSE(store_->SaveStatusResult(rtl::ParseJson(empty))) << empty;
  }
}

TEST_F(RefundStoreTest, SavedApplicationsKeepHandlerAccountAndAttachments) {
  std::string name, type, number, phone;
  // The seeds name no handler, so there is none until the first saved form brings one.
  EXPECT_FALSE(store_->GetLastHandler(name, type, number, phone));
  const nlohmann::json form = {{"tdsfuuid", "N1"}, {"tflx", 1}, {"jfrlxDm", "3"}, {"lrrq", "2026-12-15"},
                               {"blryxm", "张三"}, {"jbrsfzjlxDm", "201"}, {"jbrsfzjhm", "110101199001011234"},
                               {"jbrlxdh", "13800000000"}};
  const int32_t id = store_->SaveApplication(form, rtl::ParseJson(R"([{"bcsqtfe": "1"}])"), 0);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(store_->GetLastHandler(name, type, number, phone));
  EXPECT_EQ(std::vector<std::string>({name, type, number, phone}),
            std::vector<std::string>({"张三", "201", "110101199001011234", "13800000000"}));
  // A tdsfuuid already stored is refused with -1, not overwritten.
  EXPECT_EQ(store_->SaveApplication(form, nlohmann::json::array(), 0), -1) << "the same application twice";

  const nlohmann::json attachments = {{"glxxList", nlohmann::json::array()}};
  ASSERT_TRUE(store_->SetAttachmentState(id, "Y", attachments));
  ASSERT_TRUE(store_->SaveAccountCorrection({{"tdsfuuid", "N1"}, {"yhzh", "6222"}, {"zhmc", "甲"}, {"yhyywdDm", "B"}}));
  const nlohmann::json row = Row("N1");
  EXPECT_EQ(row["fbzlscbz"], "Y");
  // The attachments are kept as Base64 of the dumped JSON, so the decoded text must equal dump()
  // exactly.
  EXPECT_EQ(rtl::Base64Decode(row["fbzl"].get<std::string>()).value_or(""), attachments.dump());
  EXPECT_EQ(row["yhzh"], "6222");
  EXPECT_EQ(row["hyzt"], -1);

  // A correction for an unknown application fails and leaves its reason for GetErrorMsg.
  EXPECT_FALSE(store_->SaveAccountCorrection({{"tdsfuuid", "NONE"}}));
  std::string error;
  store_->GetErrorMsg(error);
  EXPECT_EQ(error, "未找到要更正账户的退费申请");
  EXPECT_FALSE(store_->SetAttachmentState(99999, "Y", attachments));
  EXPECT_EQ(store_->SaveApplication({{"tflx", 1}}, nlohmann::json::array(), 0), -1);
}

TEST(RefundStoreWithoutCompanyTest, EveryOperationFailsWithTheReason) {
  rtl::ComPtr<RefundStore> store = rtl::MakeCom<RefundStore>([] { return rtl::ComPtr<IDBMechanism>(); });
  // Starts with one element, so that the empty check below proves the failing call cleared the
  // list.
  nlohmann::json rows = {1};
  // -1 tells a failed count from a count of 0.
  EXPECT_EQ(store->CountApplications(nlohmann::json::object()), -1);
  EXPECT_FALSE(store->GetApplicationPage(nlohmann::json::object(), 1, 10, rows));
  EXPECT_TRUE(rows.empty());
  std::string error;
  store->GetErrorMsg(error);
  EXPECT_EQ(error, "没有打开的单位数据库");
  // Load was never called here: offsets are enabled by default, and the seed's false is what turns
  // them off in the fixture.
  EXPECT_TRUE(store->IsOffsetEnabled());
}

}  // namespace
}  // namespace host
