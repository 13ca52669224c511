/*
 * Computes one size shared by all tiles of the panel, then their left edges from that width. Width
 * and height are worked out separately, and the caller's limits are applied last, so a limit below
 * 50 beats the minimum of 50.
 */
#include "velquor/home/homepage/tile_geometry.h"

#include <algorithm>
#include <cmath>

namespace velquor {

namespace {

int TileWidth(int panelWidth, int left, int count) {
  // With panel 936, left 20 and 6 tiles, x is 911 / 6 = 151.8, which gives a width of 151 - 14 =
  // 137.
  const double x = static_cast<double>(panelWidth - left - (left - kTileGap)) / count;
  const int whole = static_cast<int>(std::trunc(x));
  if (whole - kTileGap < kTileIcon) {
    // The scale is held as a double and multiplied in extended precision, as the original computes it:
    // 47 / 48 comes back as 46.
    const double scale = std::trunc(x - kTileGap) / kTileIcon;
    return static_cast<int>(std::trunc(static_cast<long double>(kTileIcon) * scale));
  }
  return std::max(whole - 14, 50);
}

int TileHeight(int panelHeight, int top) {
  const int room = panelHeight - 2 * top;
  // Integer division turns a room of 0 to 47 into height 0.
  if (room < kTileIcon) return kTileIcon * (room / kTileIcon);
  return std::max(room + 1, 50);
}

}  // namespace

TileSize ComputeTileSize(int panelWidth, int panelHeight, int left, int top, int count, int maxWidth, int maxHeight) {
  return {std::min(TileWidth(panelWidth, left, count), maxWidth), std::min(TileHeight(panelHeight, top), maxHeight)};
}

std::vector<int> TileLefts(int left, int width, int count) {
  std::vector<int> lefts;
  for (int i = 0, x = left; i < count; ++i, x += width + kTileGap) lefts.push_back(x);
  return lefts;
}

}  // namespace velquor
