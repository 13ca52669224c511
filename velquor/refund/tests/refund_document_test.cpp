/*
 * Checks how refund details become applications, each with a head (jbxxqForm), a workflow block
 * (gzltfInfo) and rows (sbftfmxGrid). Receipt lines, employee entries and offset items enter
 * through separate methods of one document, which groups them and adds up the head amounts as they
 * arrive. Employee entries need StartEmployeeCollection first, since it sets the refund type and
 * the row limit. Fixed facts and counted ids make the output repeatable, so whole JSON objects can
 * be compared.
 */
#include "rtl/json_parse.h"
#include "velquor/refund/refund_document.h"

#include <gtest/gtest.h>

namespace velquor {
namespace {

// Supplies the facts and sample entries. Its id counter and warning list are reached by the
// callbacks inside the facts, so a document must not outlive the fixture.
class RefundDocumentTest : public ::testing::Test {
protected:
  // The switches and the payer kind are parameters because they change the output; everything else
  // is constant, so expected values can be written out in full.
  RefundDocumentFacts Facts(bool workflow, bool area31 = false, const std::string& jfrlxDm = "3") {
    RefundDocumentFacts facts;
    facts.workflow = workflow;
    facts.area31 = area31;
    facts.jfrlxDm = jfrlxDm;
    facts.djxh = "10114403000012345678";
    facts.zgswjg = "14403050000";
    facts.nsrsbh = "91440300TEST0001X";
    facts.nsrmc = "测试单位";
    facts.taxSection = "14403050100";
    facts.xzqhDm = "440305";
    facts.chosenUnit = "DW01";
    facts.today = "2026-12-15";
    // Ids count up from U1 in the order they are requested. An application takes its id before its
    // first row does, hence U1 for the head and U2 for the row in the tests below.
    facts.newUniqueName = [this] { return "U" + std::to_string(++unique_); };
    facts.warn = [this](const std::string& text) { warnings_.push_back(text); };
    return facts;
  }

  // The office, unit and kind decide the grouping, and the two amounts and the fee type drive the
  // sums. zszmDm is the text "null", which must come out empty in the row.
  static nlohmann::json Receipt(const char* office, const char* unit, const char* kind, const char* remaining,
                                const char* requested, const char* feeType) {
    return {{"skssswjgDm", office}, {"sbh", unit},       {"yzpzzlDm", kind},      {"syktdje", remaining},
            {"bctdse", requested},  {"sbfsylx", feeType}, {"se", "30"},           {"skssqq", "2026-01-01"},
            {"skssqz", "2026-01-31"}, {"tzqjfjs", "5000"}, {"rkrq", "2026-02-10"}, {"zszmDm", "null"},
            {"zgswskfjDm", "14403059900"}};
  }

  // Employee detail of kind 11 with the grouping and amount keys that matter here.
  static nlohmann::json Employee(const char* office, const char* unit, const char* employee, const char* amount,
                                 const char* feeType) {
    return {{"nType", 11},         {"skssswjg_dm", office}, {"dwbh", unit},
            {"grdjxh", employee},  {"tdfje", amount},       {"sbfsylx", feeType}};
  }

  int unique_ = 0;
  std::vector<std::string> warnings_;
};

// The first two lines agree in office, unit and kind and share an application; the third differs
// only in kind and opens another. The head is compared whole, so a key that is added, lost or
// changes its type fails the test.
TEST_F(RefundDocumentTest, ReceiptsOfOneOfficeUnitAndKindShareAnApplicationWithEveryHeadKey) {
  TRefundDocument document(Facts(true));
  nlohmann::json first = Receipt("14403050000", "DW01", "BDA0611052", "0.1", "0.05", "a");
  nlohmann::json second = Receipt("14403050000", "DW01", "BDA0611052", "0.2", "0.2", "1");
  nlohmann::json other = Receipt("14403050000", "DW01", "BDA0611001", "7", "7", "2");
  document.AddReceiptDetail(first);
  document.AddReceiptDetail(second);
  document.AddReceiptDetail(other);

  // ktje and sqtdse add the remaining amounts, 0.1 + 0.2 = 0.3, while bcsqtfeHj adds the requested
  // ones, 0.05 + 0.2 = 0.25. The split follows the fee type and uses the remaining amounts: "a"
  // puts 0.1 into znje and "1" puts 0.2 into dwyjfe. tflx is a number here but a text in the
  // block.
  const nlohmann::json expectedHead = rtl::ParseJson(R"({
    "sfysh": "Y", "isProce": "Y", "czbz": "1", "tflx": 1, "nsrmc": "测试单位", "swryDm": "", "bctdsfehj": "",
    "sfzjhm": "", "nsrsbh": "91440300TEST0001X", "tdsfuuid": "U1", "lcslid": "", "hdslid": "", "dcxcuuid": "",
    "djxh": "10114403000012345678", "tdsfsDm": "1", "ttsjlxDm": "04", "jslxbz": "N", "swjgDm": "14403050000",
    "hztdsfsDm": "", "zfbz1": "", "zfrDm": "", "zfrq1": "", "lrrq": "2026-12-15", "lrrDm": "00000000000",
    "xgrq": "", "xgrDm": "", "sjgsdq": "14403050000", "sfzjlxDm": "", "sfyhd": "", "blryxm": "", "zjhm": "",
    "jbrlxdh": "", "xtgnDm": "SBF00001A0700059", "jbrsfzjlxDm": "", "jbrsfzjhm": "", "applyertype": "00",
    "jfrlxDm": "3", "sbbm": "DW01", "ktje": "0.3", "sqtdse": "0.3", "znje": "0.1", "lxje": "0",
    "gryjfe": "0", "dwyjfe": "0.2", "bcsqtfeHj": "0.25"})");
  const nlohmann::json expectedBlock = rtl::ParseJson(R"({
    "sfzgltf": "Y", "tflx": "1", "ttsjlxDm": "04", "jflx": "2", "qxswjgDm": "14403050000",
    "nsrsbh": "91440300TEST0001X", "nsrmc": "测试单位", "xzqhDm": "440305", "zgswksDm": "14403050100",
    "skssswjgDm": "14403050000"})");
  // syktdje is what is left after the request, 0.1 - 0.05 = 0.05. tfjsce is the base before less
  // the base after, 5000 - 0. sjgsdq comes from the line's zgswskfjDm, not from the head's office.
  const nlohmann::json expectedFirstRow = rtl::ParseJson(R"({
    "skssswjgDm": "14403050000", "sbh": "DW01", "yzpzzlDm": "BDA0611052", "syktdje": "0.05", "bctdse": "0.05",
    "sbfsylx": "a", "se": "30", "skssqq": "2026-01-01", "skssqz": "2026-01-31", "tzqjfjs": "5000",
    "rkrq": "2026-02-10", "zszmDm": "", "zgswskfjDm": "14403059900", "tfsqmxuuid": "U2",
    "fkssqq": "2026-01-01", "fkssqz": "2026-01-31", "tzhjfjs": "0", "fe": "30", "sjje": "30", "btjs": "",
    "tfjsce": "5000", "bcsqtfe": "0.05", "rkfsrq": "2026-02-10", "lrrq": "2026-12-15", "lrrDm": "00000000000",
    "xgrq": "", "xgrDm": "", "sjgsdq": "14403059900", "tdsfuuid": "U1", "grsbbm": "", "zgdjxh": "", "zgxm": ""})");

  const nlohmann::json& applications = document.Applications();
  ASSERT_EQ(applications.size(), 2u);
  EXPECT_EQ(applications[0]["jbxxqForm"], expectedHead);
  EXPECT_EQ(applications[0]["gzltfInfo"], expectedBlock);
  ASSERT_EQ(applications[0]["sbftfmxGrid"].size(), 2u);
  EXPECT_EQ(applications[0]["sbftfmxGrid"][0], expectedFirstRow);
  // The second line requests all of its 0.2, so nothing remains.
  EXPECT_EQ(applications[0]["sbftfmxGrid"][1]["syktdje"], "0");
  EXPECT_EQ(applications[1]["gzltfInfo"]["jflx"], "1");
  EXPECT_EQ(applications[1]["jbxxqForm"]["gryjfe"], "7");
  // Adding a line also writes the application's id back into the caller's object, which lets the
  // caller find its receipts again by the ids that were saved.
  EXPECT_EQ(first["tdsfuuid"], "U1");
  EXPECT_EQ(other["tdsfuuid"], applications[1]["jbxxqForm"]["tdsfuuid"]);
}

// Without the workflow the block shrinks to a single key and the head flags turn to "N" and "0".
// Payer kind "4" also changes xtgnDm, which ends in 79 here and in 59 for kind "3".
TEST_F(RefundDocumentTest, WithoutTheWorkflowSwitchTheBlockIsOnlyItsFlag) {
  TRefundDocument document(Facts(false, false, "4"));
  nlohmann::json line = Receipt("1", "DW01", "K", "1", "1", "1");
  document.AddReceiptDetail(line);
  const nlohmann::json& head = document.Applications()[0]["jbxxqForm"];
  EXPECT_EQ(document.Applications()[0]["gzltfInfo"], rtl::ParseJson(R"({"sfzgltf": "N"})"));
  EXPECT_EQ(head["sfysh"], "N");
  EXPECT_EQ(head["isProce"], "N");
  EXPECT_EQ(head["czbz"], "0");
  EXPECT_EQ(head["xtgnDm"], "SBF00001A0700079");
}

// The limit is two rows, yet the three rows of E1 stay together in the first application. E2 then
// finds it full and opens the second, and office S2 opens the third. The amounts are powers of
// two, so each sum shows exactly which rows went into it.
TEST_F(RefundDocumentTest, EmployeeRowsFillApplicationsUpToTheLimitWithoutSplittingAnEmployee) {
  TRefundDocument document(Facts(true));
  document.StartEmployeeCollection(3, 2);
  for (const nlohmann::json& entry :
       {Employee("S1", "DW01", "E1", "1", "A"), Employee("S1", "DW01", "E1", "2", "7"),
        Employee("S1", "DW01", "E1", "4", "2"), Employee("S1", "DW01", "E2", "8", "x"),
        Employee("S2", "DW01", "E3", "16", "1")}) {
    document.AddEmployeeDetail(entry);
  }
  const nlohmann::json& applications = document.Applications();
  ASSERT_EQ(applications.size(), 3u);
  EXPECT_EQ(applications[0]["sbftfmxGrid"].size(), 3u);
  EXPECT_EQ(applications[1]["sbftfmxGrid"].size(), 1u);
  EXPECT_EQ(applications[1]["sbftfmxGrid"][0]["zgdjxh"], "E2");
  EXPECT_EQ(applications[2]["gzltfInfo"]["skssswjgDm"], "S2");

  // The three rows of E1 give 1 + 2 + 4 = 7, split by fee type: "A" to znje, "7" to lxje and "2"
  // to gryjfe. ktje stays empty for employee entries.
  const nlohmann::json& head = applications[0]["jbxxqForm"];
  const std::pair<const char*, const char*> sums[] = {{"sqtdse", "7"}, {"znje", "1"},  {"lxje", "2"},
                                                      {"gryjfe", "4"}, {"dwyjfe", "0"}, {"bcsqtfeHj", "7"},
                                                      {"ktje", ""}};
  for (const auto& [key, value] : sums) EXPECT_EQ(head[key], value) << key;
  EXPECT_EQ(head["tflx"], 3);
  EXPECT_EQ(head["xtgnDm"], "SBF00001A0700061");
  // The fee type "x" belongs to no split, so the 8 of E2 counts in the total only.
  EXPECT_EQ(applications[1]["jbxxqForm"]["sqtdse"], "8");
  EXPECT_EQ(applications[1]["jbxxqForm"]["znje"], "0");
}

// The area changes only the office named in the block. Grouping still goes by the real office, so
// S1, S2 and S3 give three applications although all three blocks read the same.
TEST_F(RefundDocumentTest, InArea31EveryWorkflowBlockNamesTheTaxSection) {
  TRefundDocument document(Facts(true, true));
  document.StartEmployeeCollection(4, kDefaultEmployeeRowsPerApplication);
  document.AddEmployeeDetail(Employee("S1", "DW01", "E1", "1", "1"));
  document.AddEmployeeDetail(Employee("S2", "DW01", "E1", "1", "1"));
  nlohmann::json line = Receipt("S3", "DW01", "K", "1", "1", "1");
  document.AddReceiptDetail(line);
  ASSERT_EQ(document.Applications().size(), 3u);
  for (const nlohmann::json& application : document.Applications()) {
    EXPECT_EQ(application["gzltfInfo"]["skssswjgDm"], "14403050100");
  }
  EXPECT_EQ(document.Applications()[0]["jbxxqForm"]["tdsfsDm"], "2");
}

// An entry of kind 22 has few values of its own. The base, rate and person come from zszd, the
// receipt's codes and dates from f10287.
TEST_F(RefundDocumentTest, ALateFeeReceiptEntryTakesItsValuesFromItsEmbeddedRecords) {
  TRefundDocument document(Facts(true));
  document.StartEmployeeCollection(3, kDefaultEmployeeRowsPerApplication);
  const nlohmann::json entry = rtl::ParseJson(R"({"nType": 22, "sbfsylx": "B", "sjje": "1.5",
    "syktdje": "1.25",
    "zszd": {"jfjs": "3000", "fl": "0.16", "xzlxDm": "1", "yzpzxh": "Y1", "sbbm": "G1", "djxh": "E9", "xm": "李四",
             "sfzjlxDm": "201", "sfzjhm": "110"},
    "f10287": {"zsxmDm": "10210", "zspmDm": "102100100", "zszmDm": "null", "pzzlDm": "P", "pzzgDm": "G",
               "pzhm": "H", "skssqq": "2026-01-01", "skssqz": "2026-01-31", "se": "2", "jkfsrq": "2026-02-01",
               "rkrq": "2026-02-02", "zsuuid": "Z", "dzsphm": "D", "zgswskfjDm": "F", "skssswjgDm": "S1",
               "skgkDm": "K", "sbjbjgDm": "J", "ydtlyuuid": "T", "djsjsxDm": "01", "yskmDm": "Y",
               "ysfpblDm": "B", "djzclxDm": "110", "hyDm": "H1", "sbh": "DW01"}})");
  document.AddEmployeeDetail(entry);
  // The base of 3000 fills jfjs, tzqjfjs, btjs and tfjsce, and the rate of 0.16 fills all three
  // rate keys. The whole remaining 1.25 is requested, so syktdje becomes "0".
  const nlohmann::json expected = rtl::ParseJson(R"({
    "tfsqmxuuid": "U2", "zsxmDm": "10210", "zspmDm": "102100100", "zszmDm": "", "pzzlDm": "P", "pzzgDm": "G",
    "pzhm": "H", "fkssqq": "2026-01-01", "fkssqz": "2026-01-31", "jfjs": "3000", "tzqjfjs": "3000",
    "tzhjfjs": "0", "fe": "2", "sfl": "0.16", "sjje": "1.5", "btjs": "3000", "tfjsce": "3000", "tzqfl": "0.16",
    "tzhfl": "0.16", "bcsqtfe": "1.25", "jkfsrq": "2026-02-01", "rkfsrq": "2026-02-02", "syktdje": "0",
    "skzlDm": "20", "sksxDm": "0101", "xzlxDm": "1", "zsuuid": "Z", "yzpzxh": "Y1", "dzsphm": "D",
    "zgswskfjDm": "F", "skssswjgDm": "S1", "skgkDm": "K", "sbjbjgDm": "J", "grsbbm": "G1", "sbfsylx": "B",
    "ydtlyuuid": "T", "djsjsxDm": "01", "yskmDm": "Y", "ysfpblDm": "B", "djzclxDm": "110", "hyDm": "H1",
    "zgdjxh": "E9", "zgxm": "李四", "zgzjlxDm": "201", "zgzjhm": "110", "lrrq": "2026-12-15",
    "lrrDm": "00000000000", "xgrq": "", "xgrDm": "", "sjgsdq": "14403050100", "tdsfuuid": "U1"})");
  const nlohmann::json& application = document.Applications()[0];
  EXPECT_EQ(application["sbftfmxGrid"][0], expected);
  // The unit in the head is the sbh of f10287; the sbbm of zszd is the person's and goes to
  // grsbbm.
  EXPECT_EQ(application["jbxxqForm"]["sbbm"], "DW01");
  EXPECT_EQ(application["jbxxqForm"]["znje"], "1.25");
}

// An entry of kind 10 still gets a row, but only with ids, dates and owner keys. Its tdfje of 5 is
// neither copied nor added, so the total stays "0".
TEST_F(RefundDocumentTest, EntriesOfOtherKindsGiveOnlyTheCommonKeys) {
  TRefundDocument document(Facts(false));
  document.StartEmployeeCollection(3, kDefaultEmployeeRowsPerApplication);
  document.AddEmployeeDetail(rtl::ParseJson(R"({"nType": 10, "tdfje": "5"})"));
  const nlohmann::json expected = rtl::ParseJson(R"({"tfsqmxuuid": "U2", "lrrq": "2026-12-15",
    "lrrDm": "00000000000", "xgrq": "", "xgrDm": "", "sjgsdq": "14403050100", "tdsfuuid": "U1"})");
  EXPECT_EQ(document.Applications()[0]["sbftfmxGrid"][0], expected);
  EXPECT_EQ(document.Applications()[0]["jbxxqForm"]["bcsqtfeHj"], "0");
}

// An empty list returns false with one warning and adds no application, as the single one found
// after the second call shows.
TEST_F(RefundDocumentTest, AnOffsetIsOneApplicationOfEveryItemAndNoneWarns) {
  TRefundDocument document(Facts(true));
  EXPECT_FALSE(document.BuildOffsetApplication(nlohmann::json::array()));
  EXPECT_EQ(warnings_, std::vector<std::string>{"当前无抵缴信息"});
  const nlohmann::json items = rtl::ParseJson(R"([
    {"skssswjg_dm": "S7", "bcsqtfe": "0.1", "sbfsylx": "6", "zgdjxh": "null", "zgxm": "王五", "skzl_dm": "10",
     "ydtuuid": "Y1", "tzqfl": "0.08"},
    {"skssswjg_dm": "S8", "bcsqtfe": "0.2", "sbfsylx": "1"}])");
  ASSERT_TRUE(document.BuildOffsetApplication(items));
  const nlohmann::json& application = document.Applications()[0];
  ASSERT_EQ(document.Applications().size(), 1u);
  const nlohmann::json& head = application["jbxxqForm"];
  EXPECT_EQ(head["tflx"], 5);
  EXPECT_EQ(head["tdsfsDm"], "9");
  // The items name no unit, so the head takes the one chosen in the facts.
  EXPECT_EQ(head["sbbm"], "DW01");
  // 0.1 + 0.2 must give exactly 0.3. Fee type "6" counts into lxje, as "7" does for employees, and
  // "1" into dwyjfe.
  EXPECT_EQ(head["bcsqtfeHj"], "0.3");
  EXPECT_EQ(head["lxje"], "0.1");
  EXPECT_EQ(head["dwyjfe"], "0.2");
  // Items of different offices are not split; the first item's office, S7, stands for the whole
  // application.
  EXPECT_EQ(application["gzltfInfo"]["skssswjgDm"], "S7");
  EXPECT_EQ(application["gzltfInfo"]["tflx"], "5");
  const nlohmann::json& row = application["sbftfmxGrid"][0];
  // The text "null" is cleared as in receipts. ydtuuid is renamed to ydtlyuuid, and the one rate
  // given, tzqfl, also serves as tzhfl.
  EXPECT_EQ(row["zgdjxh"], "");
  EXPECT_EQ(row["zgxm"], "王五");
  EXPECT_EQ(row["skzlDm"], "10");
  EXPECT_EQ(row["ydtlyuuid"], "Y1");
  EXPECT_EQ(row["tzhfl"], "0.08");
  EXPECT_FALSE(row.contains("zgzjlxDm"));
  EXPECT_FALSE(row.contains("zgzjhm"));
}

}  // namespace
}  // namespace velquor
