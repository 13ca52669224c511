#include "velquor/declaration/hdsb_grid_pictures.h"

#include <array>
#include <functional>
#include <memory>

#include "grid/check_marks.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/image_list.h"

namespace velquor {

namespace {

constexpr vcl::TColor kMaskColor = vcl::clFuchsia;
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

void AddDrawn(vcl::TImageList& list, const std::function<void(vcl::TCanvas&, int, int)>& draw) {
  auto bitmap = std::unique_ptr<vcl::TBitmap, vcl::Freer>(vcl::Create<vcl::TBitmap>());
  bitmap->SetSize(list.Width(), list.Height());
  vcl::TCanvas& canvas = bitmap->Canvas();
  canvas.Brush().SetColor(kMaskColor);
  canvas.FillRect({0, 0, list.Width(), list.Height()});
  draw(canvas, (list.Width() - 16) / 2, (list.Height() - 16) / 2);
  list.AddMasked(*bitmap, kMaskColor);
}

}  // namespace

void AddHdsbGridPictures(vcl::TImageList& list) {
  if (list.Count() > 0) return;
  const int markAt = (16 - grid::kMarkSize) / 2;
  AddDrawn(list, [markAt](vcl::TCanvas& c, int x, int y) { grid::DrawCheckBoxMark(c, x + markAt, y + markAt, true); });
  AddDrawn(list, [markAt](vcl::TCanvas& c, int x, int y) { grid::DrawCheckBoxMark(c, x + markAt, y + markAt, false); });
  AddDrawn(list, DrawDownloaded);
  AddDrawn(list, DrawPending);
}

}  // namespace velquor
