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

}  // namespace

void AddHdsbGridPictures(vcl::TImageList& list) {
  if (list.Count() > 0) return;
  AddCheckBoxPictures(list);
  AddDrawnPicture(list, DrawDownloaded);
  AddDrawnPicture(list, DrawPending);
}

}  // namespace velquor
