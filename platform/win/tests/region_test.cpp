#include "win/region.h"

#include <gtest/gtest.h>

#include "test_window.h"

namespace win {
namespace {

TEST(RegionTest, KindsPointsAndBoxes) {
  HRGN rect = CreateRectRgn(0, 0, 10, 5);
  RECT box{};
  EXPECT_EQ(GetRgnBox(rect, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  EXPECT_TRUE(PtInRegion(rect, 9, 4));
  EXPECT_FALSE(PtInRegion(rect, 10, 4));  // right and bottom edges lie outside

  HRGN round = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
  EXPECT_EQ(GetRgnBox(round, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 20);
  EXPECT_FALSE(PtInRegion(round, 0, 0));  // the corners are cut
  EXPECT_TRUE(PtInRegion(round, 0, 10));
  EXPECT_TRUE(PtInRegion(round, 10, 0));

  // Two rectangles that make one are simple; side by side with a gap they are not.
  HRGN joined = CreateRectRgn(0, 0, 1, 1);
  HRGN right = CreateRectRgn(10, 0, 20, 5);
  EXPECT_EQ(CombineRgn(joined, rect, right, RGN_OR), SIMPLEREGION);
  EXPECT_EQ(OffsetRgn(right, 5, 0), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(joined, rect, right, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(joined, rect, 0, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(OffsetRgn(joined, 3, 4), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(joined, 3, 4));
  EXPECT_EQ(CombineRgn(joined, rect, right, 1), ERROR);  // RGN_AND is not offered
  for (HRGN r : {rect, round, joined, right}) EXPECT_TRUE(DeleteObject(r));
  EXPECT_FALSE(DeleteObject(rect));
}

TEST(RegionTest, RowSpansAreEachRowsPartsLeftToRightJoinedWhereTheyMeet) {
  HRGN top = CreateRectRgn(0, 0, 10, 5);
  HRGN lower = CreateRectRgn(5, 2, 20, 8);
  HRGN island = CreateRectRgn(30, 3, 40, 4);
  HRGN touching = CreateRectRgn(20, 6, 25, 7);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(region, top, lower, RGN_OR);
  CombineRgn(region, region, island, RGN_OR);
  CombineRgn(region, region, touching, RGN_OR);
  const std::vector<RegionSpans> rows = RegionRowSpans(region, -1, 9);
  const std::vector<RegionSpans> expected = {
      {},                            // above
      {{0, 10}}, {{0, 10}},          // the top one alone
      {{0, 20}},                     // overlapping: one span
      {{0, 20}, {30, 40}},           // and the island beside
      {{0, 20}},
      {{5, 20}},
      {{5, 25}},                     // touching: one span
      {{5, 20}},
      {},                            // below
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(RegionRowSpans(region, 3, 4), (std::vector<RegionSpans>{{{0, 20}, {30, 40}}}));

  HRGN round = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
  const std::vector<RegionSpans> roundRows = RegionRowSpans(round, 0, 20);
  ASSERT_EQ(roundRows.size(), 20u);
  ASSERT_EQ(roundRows[0].size(), 1u);
  EXPECT_GT(roundRows[0][0].first, 0);  // the corners are cut
  EXPECT_EQ(roundRows[10], (RegionSpans{{0, 20}}));
  for (HRGN r : {top, lower, island, touching, region, round}) DeleteObject(r);
  EXPECT_EQ(RegionRowSpans(region, 0, 3), std::vector<RegionSpans>(3));  // no region: nothing inside
}

TEST(RegionTest, WindowRegionIsOwnedByTheWindowAndCopiedOut) {
  HWND window = testing::CreateTestWindow(nullptr);
  HRGN copy = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(GetWindowRgn(window, copy), ERROR);  // none yet
  HRGN round = CreateRoundRectRgn(0, 0, 100, 50, 10, 10);
  EXPECT_NE(SetWindowRgn(window, round, TRUE), 0);
  EXPECT_EQ(GetWindowRgn(window, copy), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(copy, 0, 0));
  EXPECT_TRUE(PtInRegion(copy, 50, 25));
  EXPECT_NE(SetWindowRgn(window, 0, TRUE), 0);
  EXPECT_FALSE(DeleteObject(round));  // the window freed it when it took another
  EXPECT_EQ(GetWindowRgn(window, copy), ERROR);
  DestroyWindow(window);
  EXPECT_TRUE(DeleteObject(copy));
}

}  // namespace
}  // namespace win
