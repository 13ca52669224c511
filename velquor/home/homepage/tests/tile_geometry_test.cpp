// The size and places of the home page's function tiles.

#include <gtest/gtest.h>

#include "velquor/home/homepage/tile_geometry.h"

namespace velquor {
namespace {

TEST(TileGeometryTest, SixTilesOnTheDesignWidth) {
  const TileSize size = ComputeTileSize(936, 155, 20, 24, 6);
  EXPECT_EQ(size.width, 137);
  EXPECT_EQ(size.height, 108);  // 155 - 48 + 1
  EXPECT_EQ(TileLefts(20, size.width, 6), (std::vector<int>{20, 172, 324, 476, 628, 780}));
}

TEST(TileGeometryTest, WidthRules) {
  struct Case {
    int panelWidth, count, maxWidth, width;
  };
  // W = panel - 2 * 20 + 15; x = W / count.
  const Case cases[] = {
      {62 + 25, 1, kNoTileLimit, 46},   // trunc(x - 15) 47 gives 46
      {61 + 25, 1, kNoTileLimit, 46},   // 46 gives 46
      {16 + 25, 1, kNoTileLimit, 0},    // 1 gives 0
      {63 + 25, 1, kNoTileLimit, 50},   // trunc(x) - 15 = 48: 63 - 14 = 49, at least 50
      {936, 6, 100, 100},               // maxWidth
      {936, 5, kNoTileLimit, 168},      // 911 / 5 = 182.2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeTileSize(c.panelWidth, 155, 20, 24, c.count, c.maxWidth).width, c.width)
        << c.panelWidth << "/" << c.count;
  }
}

TEST(TileGeometryTest, HeightRules) {
  struct Case {
    int panelHeight, top, maxHeight, height;
  };
  const Case cases[] = {
      {100, 30, kNoTileLimit, 0},    // H 40: below an icon
      {160, 30, kNoTileLimit, 101},  // H 100
      {100, 10, kNoTileLimit, 81},   // H 80
      {98, 24, kNoTileLimit, 51},    // H 50
      {96, 24, kNoTileLimit, 50},    // H 48: 49, at least 50
      {155, 24, 90, 90},             // maxHeight
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeTileSize(936, c.panelHeight, 20, c.top, 6, kNoTileLimit, c.maxHeight).height, c.height)
        << c.panelHeight << "/" << c.top;
  }
}

}  // namespace
}  // namespace velquor
