// The insurance-type scope query, the merge of the registrable types with staged rows, and the
// description of base-information changes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/base_info_changes.h"
#include "velquor/employee/registrable_merge.h"
#include "velquor/employee/scope_query.h"

namespace velquor {
namespace {

// No test names services_; it is there for its construction and lifetime, which gtest renews for
// every test.
class InsuranceScopeTest : public ::testing::Test {
protected:
  testing::ViewServices services_;
};

TEST_F(InsuranceScopeTest, TheParentOfficeFollowsTheAreaCodesLength) {
  // The result is the leading 1 and the area code, filled with zeros to eleven digits: area 44
  // gives 144 and eight zeros, area 4403 gives 14403 and six.
  EXPECT_EQ(ParentTaxOffice("14403050000", "44"), "14400000000");
  EXPECT_EQ(ParentTaxOffice("14403050000", "4403"), "14403000000");
}

TEST_F(InsuranceScopeTest, TheScopeQueryCarriesThePersonAndOneEntryPerAgency) {
  const nlohmann::json registration = {{"czlx", 1}, {"zgdjxh", ""}, {"swjgDm", "14403050000"}, {"rysfDm", "1"},
                                       {"ygxsDm", "N"}, {"grztDm", "1"}, {"hjxzDm", "10"}, {"xb", "1"},
                                       {"csrq", "1990-03-07"}};
  ScopeQueryInput input{"14403000000", "K1", "I1", "SB10001", {"440305000", "440300100"}, "20261201"};
  // Written in the order of the query's table, as sent.
  const std::string expected =
      R"({"commonValues":{"dimType":"nsr","swjgCode":"14403000000"},)"
      R"("privateValues":{"K1":{"id":"I1","djxh":"","zgswjgDm":"14403050000","jfrlxDm":"2","jfrdjlxDm":"",)"
      R"("hylbDm":"","dwlxDm":"","grsfDm":"1","ygxsDm":"N","grztDm":"1","hjlxDm":"10","xzjbDm":"",)"
      R"("xbDm":"1","csrq":"1990-03-07","djqd":"QTDJ","ywczlx":"1",)"
      R"("cbxxList":[{"sbdjxh":"SB10001","sbjbjgDm":"440305000","ksjfrq":"20261201","tzjfrq":"20991231"},)"
      R"({"sbdjxh":"SB10001","sbjbjgDm":"440300100","ksjfrq":"20261201","tzjfrq":"20991231"}]}}})";
  // The ordered type keeps keys in the order they were inserted. A plain nlohmann::json sorts them
  // by name, and the comparison with the expected text would fail.
  const nlohmann::ordered_json query = BuildScopeQuery(registration, input);
  EXPECT_EQ(query.dump(), expected);
  EXPECT_TRUE(ScopeQueryFits(query, "K1", registration));
  nlohmann::json moved = registration;
  moved["hjxzDm"] = "20";
  // The registration's hjxzDm was sent as hjlxDm, so changing it from 10 to 20 makes the earlier
  // query stale.
  EXPECT_FALSE(ScopeQueryFits(query, "K1", moved));
  EXPECT_FALSE(ScopeQueryFits(query, "K2", registration));
  // A null query, as before the first one is built, fits nothing and must not throw.
  EXPECT_FALSE(ScopeQueryFits(nlohmann::ordered_json(), "K1", registration));
}

// Four registrable rows: a must-register new type, a kept type, a type the person can no longer keep,
// and a new type of a second agency with one allowed status.
constexpr const char* kRegistrableRows = R"([
  {"xzlxDm": "110", "sbjbjgDm": "440305000", "ksjfrq": "20261201", "bcbz": "Y", "sfkdj": "Y", "grjfxzId": "null"},
  {"xzlxDm": "210", "sbjbjgDm": "440305000", "ksjfrq": "20200101", "bcbz": "N", "sfkdj": "Y", "grjfxzId": "G2",
   "cbsf": "101"},
  {"xzlxDm": "410", "sbjbjgDm": "440305000", "ksjfrq": "20200101", "bcbz": "Y", "sfkdj": "N", "grjfxzId": "G3",
   "cbsf": "101"},
  {"xzlxDm": "310", "sbjbjgDm": "440300100", "ksjfrq": "20261201", "bcbz": "N", "sfkdj": "Y", "grjfxzId": "",
   "cbrytslbList": [{"cbsf": "102"}]}
])";

TEST_F(InsuranceScopeTest, MergingSetsOperationsTicksMonthsAndStatuses) {
  nlohmann::json rows = rtl::ParseJson(kRegistrableRows);
  // With no staged rows, each row's result follows from its own flags, the month 2026-12 and the
  // default status 101.
  const MergedTypes merged = MergeRegistrable(rows, nlohmann::json::array(), "2026-12", "101");
  struct MergedRow {
    int czlx;
    bool checked, fixed;
    const char* ksjfyf;
    const char* tzjfyf;
    const char* cbsfDm;
  };
  // A grjfxzId of "null" or an empty one counts as not registered and gives operation 1, unticked.
  // G2 may be kept and gives 0, ticked. G3 has sfkdj N and gives 3, ticked and fixed, with 2026-12
  // as its last month. The 310 row takes 102 from its own status list because the default 101 is
  // not in it.
  const MergedRow expected[] = {
      {1, false, false, "2026-12", "", "101"},
      {0, true, false, "2020-01", "", "101"},
      {3, true, true, "2020-01", "2026-12", "101"},
      {1, false, false, "2026-12", "", "102"},
  };
  for (size_t index = 0; index < std::size(expected); ++index) {
    const nlohmann::json& row = rows[index];
    EXPECT_EQ(row["czlx"], expected[index].czlx) << index;
    EXPECT_EQ(row["checked"], expected[index].checked) << index;
    EXPECT_EQ(row["fixed"], expected[index].fixed) << index;
    EXPECT_EQ(row["ksjfyf"], expected[index].ksjfyf) << index;
    EXPECT_EQ(row["tzjfyf"], expected[index].tzjfyf) << index;
    EXPECT_EQ(row["cbsfDm"], expected[index].cbsfDm) << index;
    EXPECT_EQ(row["jfgz"], -1) << index;
  }
  EXPECT_EQ(merged.stoppedTypes, "【工伤保险】");
  // Type 410 has bcbz Y as well, but it is being stopped and is therefore not demanded.
  EXPECT_EQ(merged.mustRegister, (std::vector<std::string>{"110"}));
  // Three rows share the first agency, yet it is listed once, in the order of first appearance.
  EXPECT_EQ(merged.agencies, rtl::ParseJson(R"([
    {"sbjbjgDm": "440305000", "sbjbjgMc": "深圳市社会保险基金管理局南山分局"},
    {"sbjbjgDm": "440300100", "sbjbjgMc": "深圳市医疗保障局"}])"));
}

TEST_F(InsuranceScopeTest, StagedRowsOfAnEditedRecordComeBackTicked) {
  nlohmann::json rows = rtl::ParseJson(kRegistrableRows);
  // The staged values differ from what the merge would set by itself (status 102, month 2027-01,
  // wage 9000), so the source of each result can be told.
  const nlohmann::json staged = rtl::ParseJson(R"([
    {"xzlxDm": "110", "sbjbjgDm": "440305000", "czlx": 1, "cbsfDm": "102", "bccbrq": "2026-12-03", "sccbrq": "",
     "ksjfyf": "2027-01", "tzjfyf": "", "jfgz": 9000},
    {"xzlxDm": "210", "sbjbjgDm": "440305000", "czlx": 0, "ksjfyf": "2019-01"}])");
  MergeRegistrable(rows, staged, "2026-12", "");
  // The same row stays unticked when nothing is staged; being staged is what ticks it.
  EXPECT_EQ(rows[0]["checked"], true);
  EXPECT_EQ(rows[0]["cbsfDm"], "102");
  EXPECT_EQ(rows[0]["ksjfyf"], "2027-01");
  EXPECT_EQ(rows[0]["jfgz"], 9000);
  EXPECT_EQ(rows[1]["czlx"], 0);
  // For a type kept unchanged the registered month wins over the staged 2019-01.
  EXPECT_EQ(rows[1]["ksjfyf"], "2020-01");
  nlohmann::json additions = rtl::ParseJson(kRegistrableRows);
  // The array is cut down in place: 110 and 310 have no registration id and stay, 210 and 410 are
  // removed.
  EXPECT_TRUE(KeepNewTypesOnly(additions));
  EXPECT_EQ(additions.size(), 2u);
  nlohmann::json known = nlohmann::json::array({rows[1], rows[2]});
  // Both rows carry registration ids, so no new type is left and the result is false.
  EXPECT_FALSE(KeepNewTypesOnly(known));
}

TEST_F(InsuranceScopeTest, ChangesAreDescribedByNamesAndAnUnchangedStagedRecordDescribesNothing) {
  // The base information and a registration name two fields differently: hjlxDm and grsfDm here
  // are hjxzDm and rysfDm there.
  const nlohmann::json info = {{"xb", "1"}, {"csrq", "1990-03-07"}, {"hjlxDm", "10"}, {"grsfDm", "1"},
                               {"grztDm", "1"}, {"ygxsDm", "N"}, {"hjszdxzqhDm", "440305"}};
  nlohmann::json registration = {{"xb", "2"}, {"csrq", "1990-03-07"}, {"hjxzDm", "20"}, {"rysfDm", "1"},
                                 {"grztDm", "1"}, {"ygxsDm", "Y"}, {"hjszdxzqhDm", "440305"}};
  // Each change reads from the base information's value to the registration's. Equal fields, such
  // as the birth date, are left out.
  EXPECT_EQ(DescribeBaseChanges(info, registration, false),
            "性别【男-->女】、户籍类型【本地城镇-->本地农村】、用工形式【非农民工-->农民工】");
  EXPECT_EQ(DescribeBaseChanges(registration, registration, true), "");
  // The last argument decides under which names the first record is read. With false it is read as
  // base information, whose hjlxDm and grsfDm a registration lacks, so even the same record seems
  // to differ.
  EXPECT_NE(DescribeBaseChanges(registration, registration, false), "");

  // The lower-case n against N shows that this code is compared without regard to case.
  nlohmann::json same = {{"xb", "1"}, {"csrq", "1990-03-07"}, {"hjxzDm", "10"}, {"rysfDm", "1"},
                         {"grztDm", "1"}, {"ygxsDm", "n"}, {"hjszdxzqhDm", "440305"}};
  EXPECT_FALSE(DiffersFromBaseInfo(info, same));
  same["hjszdxzqhDm"] = "440303";
  EXPECT_TRUE(DiffersFromBaseInfo(info, same));
  // A different hjszdxzqhDm counts as a difference, but the description has no text for it, so the
  // two functions can disagree.
  EXPECT_EQ(DescribeBaseChanges(info, same, false), "");
}

}  // namespace
}  // namespace velquor
