// The unit-total-wage working list: which spans conflict (same agency and unit number, a shared month,
// voided rows and the row itself passed over), what restoring a row meets, the submitted rows' "xh",
// the links by change kind, the amounts, and the accumulating export names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/currency.h"
#include "rtl/tests/test_files.h"
#include "velquor/wage/dwgzze/dwgzze_export.h"
#include "velquor/wage/dwgzze/dwgzze_rows.h"

namespace velquor {
namespace {

using nlohmann::json;

// Builds a row as the list would hold it. Kind 0 leaves "czlx" out, which stands for a stored,
// unchanged row, and an empty id leaves "dwgzzeId" out, as in a row not yet stored.
json DwgzzeRowOf(const std::string& agency, const std::string& number, const std::string& from, const std::string& to,
                 int kind = 0, const std::string& id = "") {
  json row = {{"sbjbjgDm", agency}, {"dwbh", number}, {"yxqq", from}, {"yxqz", to}, {"dwgzze", 100000}};
  if (kind != 0) row["czlx"] = kind;
  if (!id.empty()) row["dwgzzeId"] = id;
  return row;
}

TEST(DwgzzeRowsTest, ANewSpanConflictsOnlyWithAnUnvoidedRowOfTheSameUnitSharingAMonth) {
  const json added = DwgzzeRowOf("A", "N", "2023-01", "2023-06");
  // Months are compared as plain texts. "2023-6" sorts after "2023-06" because '6' is greater than
  // '0', so that span starts too late to meet the new one. "2023-05x" sorts before "2023-06" and
  // does conflict. An empty last month sorts before "2023-01", so an empty span meets nothing.
  struct Case {
    json element;
    bool conflicts;
  } cases[] = {
      {DwgzzeRowOf("A", "N", "2023-06", "2023-12", 0, "S1"), true},
      {DwgzzeRowOf("A", "N", "2023-06", "2023-12", dwgzze::kVoided, "S1"), false},
      {DwgzzeRowOf("A", "M", "2023-06", "2023-12", 0, "S1"), false},
      {DwgzzeRowOf("B", "N", "2023-06", "2023-12", 0, "S1"), false},
      {DwgzzeRowOf("A", "N", "2023-07", "2023-12", 0, "S1"), false},
      {DwgzzeRowOf("A", "N", "2022-01", "2023-01", dwgzze::kModified, "S1"), true},
      {DwgzzeRowOf("A", "N", "2022-01", "2022-12", 0, "S1"), false},
      {DwgzzeRowOf("A", "N", "2023-02", "2023-03", dwgzze::kAdded), true},  // inside
      // Stored months that are no "yyyy-mm" are still compared as texts.
      {DwgzzeRowOf("A", "N", "2023-6", "2023-12", 0, "S1"), false},
      {DwgzzeRowOf("A", "N", "2023-05x", "2023-12", 0, "S1"), true},
      {DwgzzeRowOf("A", "N", "", "", 0, "S1"), false},
  };
  for (const Case& c : cases) {
    // The unrelated row in front puts the tested one at index 1, so a hit can't be mistaken for a
    // default 0, and -1 stays the sign of no conflict.
    const json list = json::array({DwgzzeRowOf("X", "Y", "2000-01", "2000-01"), c.element});
    EXPECT_EQ(dwgzze::FirstConflict(list, added), c.conflicts ? 1 : -1) << c.element.dump();
  }
}

TEST(DwgzzeRowsTest, AModifiedRowNeverConflictsWithItselfButAnUnchangedRowWithoutIdDoes) {
  const json list = json::array({DwgzzeRowOf("A", "N", "2023-01", "2023-06", 0, "S1"),
                                 DwgzzeRowOf("A", "N", "2023-07", "2023-12", 0, "S2")});
  EXPECT_EQ(dwgzze::FirstConflict(list, DwgzzeRowOf("A", "N", "2023-01", "2023-06", 0, "S1")), -1);
  // Extending S1 by one month to 2023-07 reaches the first month of S2. S1 is passed over by its
  // id, so the answer is index 1, not 0.
  EXPECT_EQ(dwgzze::FirstConflict(list, DwgzzeRowOf("A", "N", "2023-01", "2023-07", 0, "S1")), 1);
  // A first month equal to the last is a span of one month.
  EXPECT_EQ(dwgzze::FirstConflict(list, DwgzzeRowOf("A", "N", "2023-12", "2023-12")), 1);
  EXPECT_EQ(dwgzze::FirstConflict(list, DwgzzeRowOf("A", "N", "2024-01", "2024-01")), -1);
}

TEST(DwgzzeRowsTest, RestoringNamesTheFirstOverlappingRowByItsNumberFromOne) {
  const json stored = DwgzzeRowOf("A", "N", "2023-01", "2023-06", 0, "S1");
  json list = json::array({DwgzzeRowOf("A", "N", "2023-01", "2023-06", dwgzze::kVoided, "S1"),
                           DwgzzeRowOf("A", "N", "2023-03", "2023-04", dwgzze::kVoided, "S2"),
                           DwgzzeRowOf("A", "M", "2023-01", "2023-06", dwgzze::kAdded)});
  // Here 0 means that nothing stands in the way: S1 is the row being restored, S2 overlaps but is
  // voided, and the last row belongs to another unit number.
  EXPECT_EQ(dwgzze::RestoreConflictNumber(list, stored), 0);
  list.push_back(DwgzzeRowOf("A", "N", "2023-06", "2023-08", dwgzze::kAdded));
  EXPECT_EQ(dwgzze::RestoreConflictNumber(list, stored), 4);
  // Once S2 is no longer voided, its months 2023-03 to 2023-04 lie inside the stored span. It
  // stands before the added row, so the answer drops from 4 to 2.
  list[1]["czlx"] = dwgzze::kModified;
  EXPECT_EQ(dwgzze::RestoreConflictNumber(list, stored), 2);
}

TEST(DwgzzeRowsTest, SubmittedRowsAreTheChangedOnesNumberedFromZeroInTheListToo) {
  json list = json::array({DwgzzeRowOf("A", "N", "2020-01", "2020-12", 0, "S1"),
                           DwgzzeRowOf("A", "N", "2021-01", "2021-12", dwgzze::kVoided, "S2"),
                           DwgzzeRowOf("A", "N", "2022-01", "2022-12", 0, "S3"),
                           DwgzzeRowOf("A", "N", "2023-01", "2023-12", dwgzze::kModified, "S4"),
                           DwgzzeRowOf("A", "N", "2024-01", "2024-12", dwgzze::kAdded)});
  EXPECT_TRUE(dwgzze::HaveEditing(list));
  // Rows without a change kind are skipped and don't use up a number. S2, S4 and the added row get
  // "0", "1" and "2" as texts, in list order.
  const json changed = dwgzze::TakeChangedRows(list);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0]["dwgzzeId"], "S2");
  EXPECT_EQ(changed[0]["xh"], "0");
  EXPECT_EQ(changed[1]["xh"], "1");
  EXPECT_EQ(changed[2]["xh"], "2");
  // The number is written into the list itself as well as into the returned copy: the row at index
  // 4 carries "2", its place among the changed rows.
  EXPECT_EQ(list[4]["xh"], "2");
  EXPECT_FALSE(list[0].contains("xh"));
  EXPECT_FALSE(dwgzze::HaveEditing(json::array({DwgzzeRowOf("A", "N", "2020-01", "2020-12", 0, "S1")})));
  // A value that is no array counts as having no changes, so it needs no check beforehand.
  EXPECT_FALSE(dwgzze::HaveEditing(json::object()));
}

TEST(DwgzzeRowsTest, LinksFollowTheChangeKindAndUnknownKindsCountAsStored) {
  struct Case {
    // The kind is held as json because the cases cover more than integers: the text "3" counts as
    // 3, while 9, "x" and null get the links of an unchanged row.
    json czlx;
    std::string first, second;
  } cases[] = {{1, "删除", ""}, {2, "还原", ""}, {3, "修改", "还原"}, {0, "修改", "作废"},
               {"3", "修改", "还原"}, {9, "修改", "作废"}, {"x", "修改", "作废"}, {nullptr, "修改", "作废"}};
  for (const Case& c : cases) {
    const dwgzze::RowLinks links = dwgzze::LinksOf({{"czlx", c.czlx}});
    EXPECT_EQ(links.first, c.first) << c.czlx.dump();
    EXPECT_EQ(links.second, c.second) << c.czlx.dump();
  }
}

TEST(DwgzzeRowsTest, AmountsAreNumbersOrAmountTextsWithinTheCurrencyRange) {
  // The scaled value is the amount times 10000, so 125000.5 becomes 1250005000. "9999999999999999"
  // is a well-formed number, but scaled it would be near 10^20, beyond a 64-bit integer, and it is
  // refused.
  struct Case {
    json value;
    bool ok;
    int64_t scaled;
  } cases[] = {{125000.5, true, 1250005000},   {"125000.50", true, 1250005000}, {"1,234.5", true, 12345000},
               {"", false, 0},                 {"abc", false, 0},               {nullptr, false, 0},
               {"9999999999999999", false, 0}, {json::object(), false, 0}};
  for (const Case& c : cases) {
    common::Currency amount;
    EXPECT_EQ(dwgzze::TotalWageAmount(c.value, amount), c.ok) << c.value.dump();
    if (c.ok) { EXPECT_EQ(amount.Scaled(), c.scaled) << c.value.dump(); }
  }
}

TEST(DwgzzeRowsTest, ExportNamesAccumulateTheirNumbersBeforeTheExtension) {
  rtl::testing::TempFolder folder;
  const std::string base = folder.Path() + "/单位工资总额申报.xlsx";
  // This has to be asked before the files below exist: a free name comes back unchanged.
  EXPECT_EQ(NextFreeExportName(base), base);
  for (const char* name : {"/单位工资总额申报.xlsx", "/单位工资总额申报(2).xlsx"}) {
    std::ofstream(folder.Path() + name) << "x";
  }
  // A number is appended to the name tried last instead of replacing the earlier one. The base is
  // taken, then "(2)" is taken, so the next try is "(2)(3)".
  EXPECT_EQ(NextFreeExportName(base), folder.Path() + "/单位工资总额申报(2)(3).xlsx");
}

}  // namespace
}  // namespace velquor
