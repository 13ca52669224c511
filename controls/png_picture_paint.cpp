/*
 * Computes and draws the pixels for the PNG controls without keeping any state between calls.
 * PaintPicture is the main path: PictureTarget gives the rectangle, StretchThreeBands prepares a
 * stretched picture, and the result is blended in a buffer before it reaches the canvas.
 * MakeDisabledPicture works apart from painting and changes only the picture it is given to fill.
 */
#include "controls/png_picture_paint.h"

#include <algorithm>

namespace controls {

void MakeDisabledPicture(const vcl::TPngImage& normal, vcl::TPngImage& disabled) {
  disabled.Assign(normal);
  // The loop below needs an alpha value for each pixel, which a picture without transparency
  // lacks.
  disabled.AddAlpha();
  if (disabled.ColorType() == vcl::COLOR_PALETTE) return;
  for (int y = 0; y < disabled.Height(); ++y) {
    std::vector<uint8_t> alpha = disabled.AlphaScanline(y);
    // Integer division: 255 becomes 85, 128 becomes 42, and 2 becomes 0.
    for (uint8_t& a : alpha) a = static_cast<uint8_t>(a / 3);
    disabled.SetAlphaScanline(y, alpha);
  }
}

namespace {

// Three bands along one axis: [0, fixed) kept, the middle stretched, the last `fixed` kept.
std::unique_ptr<vcl::TPngImage> ComposeRows(const vcl::TPngImage& picture, int height, int fixed) {
  // With h = 30, height = 100 and fixed = 10, rows 0-10 are copied, rows 10-20 fill 10-90, and
  // rows 20-30 land at 90-100.
  int w = picture.Width(), h = picture.Height();
  auto result = std::make_unique<vcl::TPngImage>(w, height);
  result->DrawToPng({0, 0, w, fixed}, picture, {0, 0, w, fixed});
  result->DrawToPng({0, fixed, w, height - fixed}, picture, {0, fixed, w, h - fixed});
  result->DrawToPng({0, height - fixed, w, height}, picture, {0, h - fixed, w, h});
  return result;
}

std::unique_ptr<vcl::TPngImage> ComposeColumns(const vcl::TPngImage& picture, int width, int fixed) {
  int w = picture.Width(), h = picture.Height();
  auto result = std::make_unique<vcl::TPngImage>(width, h);
  result->DrawToPng({0, 0, fixed, h}, picture, {0, 0, fixed, h});
  result->DrawToPng({fixed, 0, width - fixed, h}, picture, {fixed, 0, w - fixed, h});
  result->DrawToPng({width - fixed, 0, width, h}, picture, {w - fixed, 0, w, h});
  return result;
}

}  // namespace

std::unique_ptr<vcl::TPngImage> StretchThreeBands(const vcl::TPngImage& picture, vcl::TSize size, int fixedWidth,
                                                  int fixedHeight) {
  auto result = std::make_unique<vcl::TPngImage>();
  result->Assign(picture);
  // The columns are cut from the result of the row step, so the corners stay unstretched in both
  // directions. A skipped step leaves that side at the picture's own size: fixedHeight 10 with
  // size.cy 20 fails 20 < 20.
  if (fixedHeight > 0 && 2 * fixedHeight < size.cy) result = ComposeRows(*result, size.cy, fixedHeight);
  if (fixedWidth > 0 && 2 * fixedWidth < size.cx) result = ComposeColumns(*result, size.cx, fixedWidth);
  return result;
}

vcl::TRect PictureTarget(vcl::TSize control, const vcl::TPngImage& picture, bool stretch) {
  vcl::TRect target{0, 0, control.cx, control.cy};
  if (stretch) return target;
  // The + 1 rounds an odd remainder up: control 50 and picture 21 give 30 / 2 = 15. A picture
  // wider than the control starts at 0 and is cut at the right edge.
  target.Left = std::max(control.cx - picture.Width() + 1, 0) / 2;
  target.Top = std::max(control.cy - picture.Height() + 1, 0) / 2;
  target.Right = std::min(target.Left + picture.Width(), control.cx);
  target.Bottom = std::min(target.Top + picture.Height(), control.cy);
  return target;
}

void DrawDashedOutline(vcl::TCanvas& canvas, vcl::TSize control) {
  vcl::TCanvasState state(canvas);
  canvas.Pen().SetColor(vcl::clBlack);
  canvas.Pen().SetStyle(vcl::TPenStyle::psDash);
  // A clear brush keeps Rectangle from filling the inside.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Rectangle(0, 0, control.cx, control.cy);
}

void PaintPicture(vcl::TCanvas& canvas, vcl::TSize control, const vcl::TPngImage& picture,
                  const TPictureLayout& layout) {
  vcl::TRect target = PictureTarget(control, picture, layout.stretch);
  // Off screen first, over a copy of what lies under the control, so the control changes in one step.
  vcl::Surface buffer(control.cx, control.cy);
  vcl::TCanvas work(buffer);
  vcl::TRect whole{0, 0, control.cx, control.cy};
  work.CopyRect(whole, canvas, whole);
  // Tile wins when both tile and stretch are set.
  if (layout.tile) {
    picture.TileOnto(work, whole);
  } else if (layout.stretch) {
    vcl::TSize size{target.Width(), target.Height()};
    // Evens out any side the band steps skipped. The temporary picture lives until the end of this
    // statement, so its image stays valid during the draw.
    work.StretchDraw(target, StretchThreeBands(picture, size, layout.fixedWidth, layout.fixedHeight)->Image());
  } else {
    work.Draw(target.Left, target.Top, picture.Image());
  }
  canvas.CopyRect(whole, work, whole);
}

}  // namespace controls
