#include "ostrane/identity/identity_pictures.h"

#include <array>

#include "vcl/canvas.h"

namespace ostrane {

namespace {

constexpr vcl::TColor kGreen = 52326;
constexpr vcl::TColor kGrey = 10066329;
constexpr vcl::TColor kLightGrey = 14737632;

void Fill(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TColor colour) {
  canvas.Brush().SetColor(colour);
  canvas.FillRect(rect);
}

void Pen(vcl::TCanvas& canvas, vcl::TColor colour, int width) {
  canvas.Pen().SetColor(colour);
  canvas.Pen().SetWidth(width);
}

}  // namespace

void DrawSliderKnob(vcl::TBitmap& picture, bool passed) {
  picture.SetSize(40, 38);
  vcl::TCanvas& canvas = picture.Canvas();
  Fill(canvas, {0, 0, 40, 38}, passed ? kGreen : vcl::clWhite);
  if (passed) {
    Pen(canvas, vcl::clWhite, 3);
    const std::array<vcl::TPoint, 3> tick{{{12, 19}, {18, 25}, {29, 13}}};
    canvas.Polyline(tick);
    return;
  }
  Pen(canvas, kGrey, 2);
  for (int left : {13, 21}) {
    const std::array<vcl::TPoint, 3> arrow{{{left, 13}, {left + 6, 19}, {left, 25}}};
    canvas.Polyline(arrow);
  }
}

void DrawAccountTip(vcl::TBitmap& picture) {
  picture.SetSize(100, 24);
  vcl::TCanvas& canvas = picture.Canvas();
  Fill(canvas, {0, 0, 100, 24}, vcl::clWhite);
  canvas.Font().SetName("微软雅黑");
  canvas.Font().SetHeight(-14);
  canvas.Font().SetColor(15598674);
  canvas.TextOut(4, 2, "账号登录");
  Pen(canvas, 15598674, 2);
  const std::array<vcl::TPoint, 3> arrow{{{78, 7}, {84, 12}, {78, 17}}};
  canvas.Polyline(arrow);
}

void DrawExpiredQr(vcl::TPngImage& png) {
  vcl::TBitmap picture(160, 160);
  vcl::TCanvas& canvas = picture.Canvas();
  Fill(canvas, {0, 0, 160, 160}, 15921906);
  canvas.Brush().SetColor(kLightGrey);
  canvas.FrameRect({0, 0, 160, 160});
  // A circular arrow: most of a ring and its head.
  Pen(canvas, kGrey, 6);
  canvas.Arc(50, 50, 110, 110, 110, 80, 80, 50);
  canvas.Brush().SetColor(kGrey);
  const std::array<vcl::TPoint, 3> head{{{100, 74}, {120, 74}, {110, 88}}};
  canvas.Polygon(head);
  png.Assign(picture);
}

}  // namespace ostrane
