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
