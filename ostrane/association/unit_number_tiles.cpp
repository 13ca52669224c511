/*
 * Works out the geometry of the unit number tiles and paints one tile from it. LayOutTile derives
 * the rectangles from the cell alone, and PaintTile draws from those same rectangles, so a caller
 * that tests the pointer against LayOutTile's result agrees with what is on screen. No state is
 * kept here between calls.
 */
#include "ostrane/association/unit_number_tiles.h"

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"

namespace ostrane {

namespace {
constexpr int kScrollBarRoom = 17;
constexpr int kBorderRoom = 1;
constexpr vcl::TColor kFrameColor = 13421772;
constexpr vcl::TColor kNumberColor = 3355443;
constexpr int kPictureSize = 12;
constexpr int kPictureFromRight = 10;
constexpr int kTextLeft = 8;

// The delete mark: a grey disc with a white cross.
void PaintDeleteMark(vcl::TCanvas& canvas, const vcl::TRect& box) {
  canvas.Pen().SetColor(kFrameColor);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(kFrameColor);
  canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
  canvas.Pen().SetColor(vcl::clWhite);
  // In a 12 pixel box at 0,0 the strokes run from 3,3 towards 9,9 and from 8,3 towards 2,9. The
  // uneven offsets mirror each other when a line leaves out its end point, as GDI lines do.
  canvas.MoveTo(box.Left + 3, box.Top + 3);
  canvas.LineTo(box.Right - 3, box.Bottom - 3);
  canvas.MoveTo(box.Right - 4, box.Top + 3);
  canvas.LineTo(box.Left + 2, box.Bottom - 3);
}
}  // namespace

// Adding 4 before the integer division rounds up: 5 numbers give 9 / 5 = 1 row, 6 give 10 / 5 = 2.
int TileRowCount(int count) { return count <= 0 ? 0 : (count + kTilesPerRow - 1) / kTilesPerRow; }

// The division drops the remainder: a 500 pixel list with a scroll bar gives 483 / 5 = 96 per
// column and leaves 3 pixels over.
int TileColumnWidth(int listWidth, bool scrollBarShown) {
  return (listWidth - (scrollBarShown ? kScrollBarRoom : kBorderRoom)) / kTilesPerRow;
}

TileParts LayOutTile(const vcl::TRect& cell) {
  TileParts parts;
  parts.frame = {cell.Left + 5, cell.Top + 4, cell.Right - 6, cell.Bottom - 6};
  // In a cell 100 wide and 30 high at 0,0 the mark starts at 100 - 10 - 12 = 78 and (30 - 12) / 2
  // = 9. The text ends at 78, where the delete zone begins.
  const int pictureLeft = cell.Right - kPictureFromRight - kPictureSize;
  const int pictureTop = cell.Top + (cell.Height() - kPictureSize) / 2;
  parts.picture = {pictureLeft, pictureTop, pictureLeft + kPictureSize, pictureTop + kPictureSize};
  parts.deleteZone = {pictureLeft, cell.Top + 5, cell.Right - 4, cell.Bottom - 5};
  parts.text = {cell.Left + kTextLeft, cell.Top, pictureLeft, cell.Bottom};
  return parts;
}

void PaintTile(vcl::TCanvas& canvas, const vcl::TRect& cell, const std::string& number) {
  const TileParts parts = LayOutTile(cell);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Pen().SetColor(kFrameColor);
  canvas.RoundRect(parts.frame.Left, parts.frame.Top, parts.frame.Right, parts.frame.Bottom, 5, 5);
  PaintDeleteMark(canvas, parts.picture);
  // PaintDeleteMark leaves the brush solid grey, so it is cleared again before the number is drawn
  // over the tile.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Font().SetColor(kNumberColor);
  vcl::TRect text = parts.text;
  vcl::DrawText(canvas, number, text, vcl::DT_SINGLELINE | vcl::DT_VCENTER | vcl::DT_LEFT | vcl::DT_END_ELLIPSIS);
}

}  // namespace ostrane
