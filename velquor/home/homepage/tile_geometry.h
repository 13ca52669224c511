#pragma once
// The size of the home page's function tiles: n tiles share the function panel's width between the left
// margin and a right margin 15 pixels smaller; tiles stand 15 pixels apart; icons are 48 pixels.

#include <climits>
#include <vector>

namespace velquor {

inline constexpr int kTileGap = 15;
inline constexpr int kTileIcon = 48;
inline constexpr int kNoTileLimit = 9999999;

struct TileSize {
  int width = 0;
  int height = 0;
};

// count > 0; left and top the layout's margins (top already raised to the shortcut button's minimum).
TileSize ComputeTileSize(int panelWidth, int panelHeight, int left, int top, int count, int maxWidth = kNoTileLimit,
                         int maxHeight = kNoTileLimit);

// The left edges of count tiles of that width from left on.
std::vector<int> TileLefts(int left, int width, int count);

}  // namespace velquor
