/*
 * Sets the kit's font and paints its small decorations: soft frames, button corners and the drop
 * arrow. Frames are made of straight lines first, and then the corner pixels are overwritten one
 * by one to make them look round. A single corner description, with a start pixel and an inward
 * direction, lets one pattern serve all four corners. The functions keep no state between calls,
 * but they leave the canvas pen changed where they draw lines.
 */
#include "controls/nuv_public.h"

namespace controls {

using vcl::TCanvas;
using vcl::TColor;

void ApplyNuvFont(vcl::TFont& font) {
  font.SetName("微软雅黑");
  font.SetSize(11);
  // Size and height are two views of one measure in the VCL, so the order counts and the height
  // set last is the one that stays.
  font.SetHeight(-14);
  font.SetColor(3355443);
  font.SetCharset(134);  // GB2312
}

namespace {

void Line(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
  canvas.Pen().SetColor(color);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// Corner pixel (x, y) counted inward from a corner; dx, dy give the inward direction.
struct Corner {
  // With x0 = 99 and dx = -1, an x of 2 means pixel 97, so patterns are written once, as for the
  // top left corner.
  int x0, y0, dx, dy;
  void Set(TCanvas& canvas, int x, int y, TColor color) const { canvas.SetPixel(x0 + dx * x, y0 + dy * y, color); }
};

void RoundCorner(TCanvas& canvas, const Corner& c, TColor line, TColor halo) {
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}) {
    c.Set(canvas, x, y, vcl::clWhite);
  }
  // Runs after the white pass on purpose: (2, 1) and (1, 2) were whitened there and get the halo
  // colour back here.
  for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {2, 3}, {3, 2}}) c.Set(canvas, x, y, halo);
  c.Set(canvas, 2, 2, line);
}

// Blue button corner, row by row from the corner pixel; the pattern is used mirrored for all four corners.
constexpr TColor kBlueCorner[4][4] = {{16777215, 16577260, 15113328, 14581572},
                                      {16577260, 14581315, 14316597, 14382133},
                                      {15113328, 14316597, 14382133, 14382133},
                                      {14448956, 14382133, 14382133, 14382133}};
// Grey button corner: white at the corner pixel blending into the light fill.
constexpr TColor kGreyCorner[3][3] = {{16777215, 16513529, 15460583},
                                      {16513529, 15460583, 15262947},
                                      {15460583, 15262947, 15262947}};

// N is deduced from the array, so the 4 by 4 and 3 by 3 patterns share this code. Right and bottom
// are exclusive, hence the - 1 in the corner positions.
template <int N>
void PatternCorners(TCanvas& canvas, const vcl::TRect& r, const TColor (&pattern)[N][N]) {
  const Corner corners[] = {{r.Left, r.Top, 1, 1}, {r.Left, r.Bottom - 1, 1, -1},
                            {r.Right - 1, r.Bottom - 1, -1, -1}, {r.Right - 1, r.Top, -1, 1}};
  for (const Corner& c : corners)
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) c.Set(canvas, x, y, pattern[y][x]);
}

}  // namespace

// Two nested one-pixel rectangles, the halo on the outermost pixels and the line just inside it.
// The corners come last because they replace pixels of both.
void DrawSoftFrame(TCanvas& canvas, const vcl::TRect& rect, TColor lineColor, TColor haloColor) {
  int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
  Line(canvas, haloColor, l, t, r, t);
  Line(canvas, haloColor, l, t, l, b);
  // Lines drawn backwards end at l - 1 or t - 1 because LineTo leaves out its end point; this way
  // the pixel at l or t is still painted.
  Line(canvas, haloColor, r - 1, b - 1, l - 1, b - 1);
  Line(canvas, haloColor, r - 1, b - 1, r - 1, t - 1);
  Line(canvas, lineColor, l + 1, t + 1, r - 1, t + 1);
  Line(canvas, lineColor, l + 1, t + 1, l + 1, b - 1);
  Line(canvas, lineColor, r - 2, b - 2, l, b - 2);
  Line(canvas, lineColor, r - 2, b - 2, r - 2, t);
  const Corner corners[] = {{l, t, 1, 1}, {l, b - 1, 1, -1}, {r - 1, b - 1, -1, -1}, {r - 1, t, -1, 1}};
  for (const Corner& c : corners) RoundCorner(canvas, c, lineColor, haloColor);
}

// The rectangle is a copy, shortened by one pixel at the right and bottom: for a right edge of 100
// the last column used is 98. The halo matters only when rounded is set; otherwise only the
// corners are painted, and only for the two line colours tested below.
void DrawButtonFrame(TCanvas& canvas, vcl::TRect rect, TColor lineColor, bool rounded, TColor haloColor) {
  --rect.Right;
  --rect.Bottom;
  if (rounded) {
    DrawSoftFrame(canvas, rect, lineColor, haloColor);
  } else if (lineColor == 14382133) {
    PatternCorners(canvas, rect, kBlueCorner);
  } else if (lineColor == 15262947) {
    PatternCorners(canvas, rect, kGreyCorner);
  }
}

// Paints two diagonals, not a filled triangle, 9 pixels wide and 5 high. With the apex (10, 5) on
// top, the rows run from (10, 5) down to (6, 9) and (14, 9).
void DrawDropArrow(TCanvas& canvas, vcl::TPoint apex, bool apexOnTop, TColor color) {
  for (int i = 0; i <= 4; ++i) {
    int y = apexOnTop ? apex.Y + i : apex.Y - i;
    canvas.SetPixel(apex.X - i, y, color);
    canvas.SetPixel(apex.X + i, y, color);
  }
}

}  // namespace controls
