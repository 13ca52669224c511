#pragma once
// Test helper: a region of a surface as rows of characters, one per pixel, named by a legend of
// colours ('?' for a colour not in the legend), so that expected pictures can be written by hand.

#include <map>
#include <string>
#include <vector>

#include "vcl/graphics/surface.h"

namespace vcl::testing {

inline std::vector<std::string> PixelMap(const Surface& surface, const TRect& area,
                                         const std::map<TColor, char>& legend) {
  std::vector<std::string> rows;
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::string row;
    for (int x = area.Left; x < area.Right; ++x) {
      auto it = legend.find(surface.Pixel(x, y));
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace vcl::testing
