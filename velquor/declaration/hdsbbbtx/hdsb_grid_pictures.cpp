#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"

#include <array>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/image_list.h"
#include "velquor/widgets/drawn_pictures.h"

namespace velquor {

namespace {

constexpr vcl::TColor kLinkBlue = 16024898;  // the grids' link colour, #4285F4
constexpr vcl::TColor kPendingGrey = 10066329;

void PreparePen(vcl::TCanvas& canvas, vcl::TColor color) {
  canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(color);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(color);
}

// A person's head and shoulders, the sign of employee details, in the colour given.
void DrawPerson(vcl::TCanvas& canvas, int x, int y, vcl::TColor color) {
  PreparePen(canvas, color);
  canvas.Ellipse(x + 3, y + 1, x + 9, y + 7);
  canvas.RoundRect(x + 1, y + 8, x + 11, y + 15, 5, 5);
}

// Downloaded: the person with a tick on a white disc at the lower right.
void DrawDownloaded(vcl::TCanvas& canvas, int x, int y) {
  DrawPerson(canvas, x, y, kLinkBlue);
  PreparePen(canvas, vcl::clWhite);
  canvas.Ellipse(x + 8, y + 7, x + 16, y + 15);
  canvas.Pen().SetColor(kLinkBlue);
  for (int dy = 0; dy < 2; ++dy) {
    const std::array<vcl::TPoint, 3> tick{{{x + 9, y + 10 + dy}, {x + 11, y + 12 + dy}, {x + 15, y + 8 + dy}}};
    canvas.Polyline(tick);
  }
}

// Not yet downloaded: the person greyed with an arrow pointing down at the lower right.
void DrawPending(vcl::TCanvas& canvas, int x, int y) {
  DrawPerson(canvas, x, y, kPendingGrey);
  PreparePen(canvas, vcl::clWhite);
  canvas.Rectangle(x + 9, y + 6, x + 16, y + 16);
  PreparePen(canvas, kLinkBlue);
  canvas.Rectangle(x + 12, y + 7, x + 14, y + 12);
  const std::array<vcl::TPoint, 3> head{{{x + 9, y + 11}, {x + 16, y + 11}, {x + 12, y + 15}}};
  canvas.Polygon(head);
}

// A pencil lying from the lower left to the upper right, its point at the lower left.
void DrawEditablePen(vcl::TCanvas& canvas, int x, int y) {
  PreparePen(canvas, kLinkBlue);
  const std::array<vcl::TPoint, 4> body{{{x + 4, y + 9}, {x + 11, y + 2}, {x + 14, y + 5}, {x + 7, y + 12}}};
  canvas.Polygon(body);
  const std::array<vcl::TPoint, 3> point{{{x + 4, y + 10}, {x + 6, y + 12}, {x + 2, y + 14}}};
  canvas.Polygon(point);
}

}  // namespace

void AddHdsbPenPictures(vcl::TImageList& list) {
  if (list.Count() > 0) return;
  AddDrawnPicture(list, DrawEditablePen);
  AddSortSignPicture(list);
}

int HdsbGridGlyphs::GlyphWidth() const { return gridList_.Width(); }
int HdsbGridGlyphs::GlyphHeight() const { return gridList_.Height(); }
int HdsbGridGlyphs::GlyphCount() const { return gridList_.Count(); }

void HdsbGridGlyphs::DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const {
  if (index >= kPenPictureBase) penList_.Draw(canvas, x, y, index - kPenPictureBase);
  else gridList_.Draw(canvas, x, y, index);
}

void AddHdsbGridPictures(vcl::TImageList& list) {
  if (list.Count() > 0) return;
  AddCheckBoxPictures(list);
  AddDrawnPicture(list, DrawDownloaded);
  AddDrawnPicture(list, DrawPending);
}

}  // namespace velquor
