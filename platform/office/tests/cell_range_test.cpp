// How ranges move when rows are inserted or columns deleted.

#include "office/cell_range.h"

#include <gtest/gtest.h>

namespace office {
namespace {

TEST(CellRangeTest, NamesReadAndWrite) {
  EXPECT_EQ(ColumnName(0), "A");
  EXPECT_EQ(ColumnName(25), "Z");
  EXPECT_EQ(ColumnName(26), "AA");
  EXPECT_EQ(ColumnName(16383), "XFD");
  int column = 0, row = 0;
  ASSERT_TRUE(ParseCellName("$AB$12", column, row));
  EXPECT_EQ(column, 27);
  EXPECT_EQ(row, 11);
  for (const char* bad : {"", "A", "12", "A0", "a1", "A1B", "ABCD1"}) EXPECT_FALSE(ParseCellName(bad, column, row)) << bad;
}

TEST(CellRangeTest, InsertedRowsMoveWhatIsBelowAndWidenWhatSpansThem) {
  const struct {
    const char* list;
    int row, count;
    const char* expected;
  } cases[] = {
      {"A1:D1", 1, 2, "A1:D1"},         // above
      {"C3:C10", 2, 2, "C5:C12"},       // starts at the inserted row
      {"B2:B4", 2, 3, "B2:B7"},         // spans it
      {"A1 B5 C2:C3", 3, 1, "A1 B6 C2:C3"},
      {"Codes!A1", 0, 1, "Codes!A1"},   // no plain range: kept
  };
  for (const auto& c : cases) EXPECT_EQ(ShiftRangeListRows(c.list, c.row, c.count), c.expected) << c.list;
}

TEST(CellRangeTest, DeletedColumnsDropNarrowOrMoveRanges) {
  const struct {
    const char* list;
    int first, last;
    const char* expected;
  } cases[] = {
      {"A1:A9", 1, 2, "A1:A9"},       // left of them
      {"D1:E2", 1, 2, "B1:C2"},       // right of them
      {"A1:D1", 1, 1, "A1:C1"},       // across
      {"B3:C3", 1, 2, ""},            // inside: gone
      {"B1:E1", 0, 2, "A1:B1"},       // starting inside
      {"A1:C1 C5 F5", 2, 3, "A1:B1 D5"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShiftRangeListColumns(c.list, c.first, c.last), c.expected) << c.list;
}

}  // namespace
}  // namespace office
