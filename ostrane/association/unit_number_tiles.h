#pragma once
// The unit numbers waiting for confirmation, drawn as tiles five to a row: where a number's tile lies,
// how wide the columns are, the parts of a tile and its painting (a rounded frame, the number cut with
// an ellipsis, and a delete mark at the right that removes the number when clicked).

#include <string>

#include "vcl/graphics/geometry.h"

namespace vcl {
class TCanvas;
}

namespace ostrane {

inline constexpr int kTilesPerRow = 5;

// Rows for count numbers: count / 5 rounded up.
int TileRowCount(int count);
// Each column's width: the list's width less the scroll bar (17) or its border (1), shared out.
int TileColumnWidth(int listWidth, bool scrollBarShown);

struct TileParts {
  vcl::TRect frame;       // the rounded rectangle
  vcl::TRect text;        // where the number is drawn
  vcl::TRect picture;     // the delete mark
  vcl::TRect deleteZone;  // where the pointer becomes the hand and a click removes the number
};
TileParts LayOutTile(const vcl::TRect& cell);

void PaintTile(vcl::TCanvas& canvas, const vcl::TRect& cell, const std::string& number);

}  // namespace ostrane
