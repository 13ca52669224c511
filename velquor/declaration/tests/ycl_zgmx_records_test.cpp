// The employees of the undeclared-details dialog: grouping of details by employee and period, amounts per
// agency, unit and insurance type (codes without regard to case), the sort, and the search's filters and
// merged amounts.

#include "velquor/declaration/ycl_zgmx_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquor {
namespace {

host::TSbRymx YclDetail(const std::string& xm, const std::string& zjhm, const std::string& ssq, double yjfe) {
  host::TSbRymx detail;
  detail.xm = xm;
  detail.sfzjlxDm = "201";
  detail.sfzjhm = zjhm;
  detail.ssqq = ssq;
  detail.ssqz = ssq;
  detail.yjfe = yjfe;
  detail.jmfe = 1;
  detail.ybtfe = yjfe - 1;
  return detail;
}

// Zhang of 2026-05 in two items of the same agency and unit (pension, one of them with the agency's code
// in lower case), in a second unit (pension) and in a third item (medical); Li of 2026-06 in the first.
class YclRecordsTest : public ::testing::Test {
protected:
  YclRecordsTest() {
    pension = {YclDetail("张三", "440301199001011234", "2026-05", 100), YclDetail("李四", "440301198505052345", "2026-06", 50)};
    pensionAgain = {YclDetail("张三", "440301199001011234", "2026-05", 10)};
    otherUnit = {YclDetail("张三", "440301199001011234", "2026-05", 7)};
    medical = {YclDetail("张三", "440301199001011234", "2026-05", 20)};
    records = LoadYclRecords({{"440305000", "DW1", "110", &pension},
                              {"440305000", "DW1", "110", &pensionAgain},
                              {"440305000", "DW2", "110", &otherUnit},
                              {"440305000", "DW1", "310", &medical}});
  }

  host::TSbRymxList pension, pensionAgain, otherUnit, medical;
  std::vector<YclRyMx> records;
};

TEST_F(YclRecordsTest, DetailsOfOneEmployeeAndPeriodGroupByAgencyUnitAndTypeAndSortByTheirKey) {
  ASSERT_EQ(records.size(), 2u);
  // "张三..." sorts after "李四..." in plain byte order of UTF-8.
  EXPECT_EQ(records[0].xm, "张三");
  EXPECT_EQ(records[1].xm, "李四");
  const YclRyMx& zhang = records[0];
  ASSERT_EQ(zhang.agencies.size(), 3u);
  EXPECT_EQ(zhang.agencies[0].dwbh, "DW1");
  EXPECT_EQ(zhang.agencies[0].xzlxDm, "110");
  EXPECT_DOUBLE_EQ(zhang.agencies[0].amounts.yjfe, 110);
  EXPECT_DOUBLE_EQ(zhang.agencies[0].amounts.jmfe, 2);
  EXPECT_DOUBLE_EQ(zhang.agencies[0].amounts.ybtfe, 108);
  EXPECT_EQ(zhang.agencies[1].dwbh, "DW2");
  EXPECT_EQ(zhang.agencies[2].xzlxDm, "310");
}

TEST_F(YclRecordsTest, TheSearchFiltersAndAddsTheAmountsOfEachTypeOverTheEntriesLeft) {
  struct YclSearchCase {
    YclZgmxFilter filter;
    std::vector<std::string> names;
    double zhangPensionYjfe;  // of the first record passing, type 110
  };
  const YclSearchCase cases[] = {
      {{}, {"张三", "李四"}, 117},
      {{.xm = "三"}, {"张三"}, 117},
      {{.xm = "张三", .zjlx = "201", .zjhm = "1234"}, {"张三"}, 117},
      {{.zjlx = "202"}, {}, 0},
      {{.dwbh = "DW2"}, {"张三"}, 7},
      {{.dwbh = "DW3"}, {}, 0},
      {{.sbjbjgDm = "440306000"}, {}, 0},
      {{.ssqq = "2026-06", .ssqz = "2026-06"}, {"李四"}, 0},
      {{.ssqq = "2026-05", .ssqz = "2026-05"}, {"张三"}, 117},
      // One month alone filters nothing; the dialog refuses it before searching.
      {{.ssqq = "2026-07"}, {"张三", "李四"}, 117},
  };
  for (const YclSearchCase& c : cases) {
    const std::vector<size_t> passed = SearchYclRecords(records, c.filter);
    std::vector<std::string> names;
    for (size_t index : passed) names.push_back(records[index].xm);
    EXPECT_EQ(names, c.names) << c.filter.xm << c.filter.dwbh << c.filter.ssqq;
    if (!passed.empty() && records[passed[0]].xm == "张三") {
      ASSERT_FALSE(records[passed[0]].merged.empty());
      EXPECT_EQ(records[passed[0]].merged[0].xzlxDm, "110");
      EXPECT_DOUBLE_EQ(records[passed[0]].merged[0].amounts.yjfe, c.zhangPensionYjfe);
    }
  }
}

TEST(YclRecordsCaseTest, AgencyAndTypeCodesGroupWithoutRegardToCase) {
  host::TSbRymxList first = {YclDetail("王五", "1", "2026-05", 5)};
  host::TSbRymxList second = {YclDetail("王五", "1", "2026-05", 6)};
  std::vector<YclRyMx> records =
      LoadYclRecords({{"A440305", "DW1", "x110", &first}, {"a440305", "DW1", "X110", &second}});
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].agencies.size(), 1u);
  EXPECT_DOUBLE_EQ(records[0].agencies[0].amounts.yjfe, 11);
  // The agency filter compares exactly.
  EXPECT_TRUE(SearchYclRecords(records, {.sbjbjgDm = "a440305"}).empty());
  EXPECT_EQ(SearchYclRecords(records, {.sbjbjgDm = "A440305"}).size(), 1u);
}

}  // namespace
}  // namespace velquor
