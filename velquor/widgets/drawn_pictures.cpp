/*
 * Draws each picture on a temporary bitmap of the list's size filled with a mask colour, then adds
 * it to the list with that colour as transparent. AddDrawnPicture does this work, and the other
 * functions give it a callback that paints from the top-left point it receives. Pictures are
 * appended, so the order of calls decides their indexes.
 */
#include "velquor/widgets/drawn_pictures.h"

#include <array>
#include <memory>

#include "grid/check_marks.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/image_list.h"

namespace velquor {

namespace {
// No picture may paint in this colour, since those pixels would turn transparent.
constexpr vcl::TColor kMaskColor = vcl::clFuchsia;
constexpr int kPictureSize = 16;
constexpr vcl::TColor kRadioChosenColor = 16024898;
constexpr vcl::TColor kSortSignColor = 16024898;
constexpr vcl::TColor kRadioClearColor = 13421772;
constexpr int kRadioSize = 14;
constexpr int kRadioDotInset = 4;

// With at = (16 - 14) / 2 = 1 the ring spans 1 to 15, and the dot, inset by 4, spans 5 to 11.
void DrawRadioPicture(vcl::TCanvas& canvas, int x, int y, bool chosen) {
  const int at = (kPictureSize - kRadioSize) / 2;
  canvas.Pen().SetColor(chosen ? kRadioChosenColor : kRadioClearColor);
  canvas.Brush().SetColor(vcl::clWhite);
  canvas.Ellipse(x + at, y + at, x + at + kRadioSize, y + at + kRadioSize);
  if (!chosen) return;
  canvas.Brush().SetColor(kRadioChosenColor);
  canvas.Ellipse(x + at + kRadioDotInset, y + at + kRadioDotInset, x + at + kRadioSize - kRadioDotInset,
                 y + at + kRadioSize - kRadioDotInset);
}
}  // namespace

void AddDrawnPicture(vcl::TImageList& list, const std::function<void(vcl::TCanvas&, int x, int y)>& draw) {
  auto bitmap = std::unique_ptr<vcl::TBitmap, vcl::Freer>(vcl::Create<vcl::TBitmap>());
  bitmap->SetSize(list.Width(), list.Height());
  vcl::TCanvas& canvas = bitmap->Canvas();
  canvas.Brush().SetColor(kMaskColor);
  canvas.FillRect({0, 0, list.Width(), list.Height()});
  // In a 20 x 20 list the box starts at (2, 2).
  draw(canvas, (list.Width() - kPictureSize) / 2, (list.Height() - kPictureSize) / 2);
  list.AddMasked(*bitmap, kMaskColor);
}

void AddCheckBoxPictures(vcl::TImageList& list) {
  const int markAt = (kPictureSize - grid::kMarkSize) / 2;
  // True comes first, so the ticked picture gets the lower index.
  for (const bool checked : {true, false}) {
    AddDrawnPicture(list, [markAt, checked](vcl::TCanvas& canvas, int x, int y) {
      grid::DrawCheckBoxMark(canvas, x + markAt, y + markAt, checked);
    });
  }
}

void AddRadioButtonPictures(vcl::TImageList& list) {
  for (const bool chosen : {true, false}) {
    AddDrawnPicture(list, [chosen](vcl::TCanvas& canvas, int x, int y) { DrawRadioPicture(canvas, x, y, chosen); });
  }
}

void AddSortSignPicture(vcl::TImageList& list) {
  AddDrawnPicture(list, [](vcl::TCanvas& canvas, int x, int y) {
    canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(kSortSignColor);
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(kSortSignColor);
    // The heads fill rows 2 to 7 and 9 to 14 around the shared centre column 8, which balances
    // them in the box.
    const std::array<vcl::TPoint, 3> up{{{x + 8, y + 2}, {x + 12, y + 7}, {x + 4, y + 7}}};
    canvas.Polygon(up);
    const std::array<vcl::TPoint, 3> down{{{x + 4, y + 9}, {x + 12, y + 9}, {x + 8, y + 14}}};
    canvas.Polygon(down);
  });
}

void AddEmptyPicture(vcl::TImageList& list) {
  AddDrawnPicture(list, [](vcl::TCanvas&, int, int) {});
}

}  // namespace velquor
