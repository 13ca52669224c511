/*
 * Draws small pictures in code at fixed pixel sizes, so no image files are needed. The public
 * functions share two helpers that set brush and pen; the settings stay on the canvas until
 * changed, which makes the order of the drawing steps matter. Coordinates are absolute, so a
 * changed size means moving the shapes too.
 */
#include "ostrane/identity/identity_pictures.h"

#include <array>
#include <utility>

#include "vcl/graphics/canvas.h"

namespace ostrane {

namespace {

// A TColor holds blue in the high byte and red in the low one: 52326 is 0x00CC66, so red 102,
// green 204, blue 0.
constexpr vcl::TColor kGreen = 52326;
constexpr vcl::TColor kGrey = 10066329;
constexpr vcl::TColor kLightGrey = 14737632;
constexpr vcl::TColor kLinkColour = 15598674;

void Fill(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TColor colour) {
  canvas.Brush().SetColor(colour);
  canvas.FillRect(rect);
}

void Pen(vcl::TCanvas& canvas, vcl::TColor colour, int width) {
  canvas.Pen().SetColor(colour);
  canvas.Pen().SetWidth(width);
}

// 100 by 24: the link's text in the link colour with an arrow after it.
void DrawLinkTip(vcl::TBitmap& picture, const char* text) {
  picture.SetSize(100, 24);
  vcl::TCanvas& canvas = picture.Canvas();
  Fill(canvas, {0, 0, 100, 24}, vcl::clWhite);
  canvas.Font().SetName("微软雅黑");
  canvas.Font().SetHeight(-14);
  canvas.Font().SetColor(kLinkColour);
  canvas.TextOut(4, 2, text);
  Pen(canvas, kLinkColour, 2);
  // The arrow's place is fixed, not measured: four characters of about 14 pixels from x 4 end near
  // 60, short of 78. A longer text would run into it.
  const std::array<vcl::TPoint, 3> arrow{{{78, 7}, {84, 12}, {78, 17}}};
  canvas.Polyline(arrow);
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
  // Two chevrons, 13 to 19 and 21 to 27, together centred on x 20 of the 40 wide knob.
  for (int left : {13, 21}) {
    const std::array<vcl::TPoint, 3> arrow{{{left, 13}, {left + 6, 19}, {left, 25}}};
    canvas.Polyline(arrow);
  }
}

void DrawAccountTip(vcl::TBitmap& picture) { DrawLinkTip(picture, "账号登录"); }

void DrawQrCodeTip(vcl::TBitmap& picture) { DrawLinkTip(picture, "扫码登录"); }

void DrawExpiredQr(vcl::TPngImage& png) {
  vcl::TBitmap picture(160, 160);
  vcl::TCanvas& canvas = picture.Canvas();
  Fill(canvas, {0, 0, 160, 160}, 15921906);
  canvas.Brush().SetColor(kLightGrey);
  canvas.FrameRect({0, 0, 160, 160});
  // A ring with an arrow head: "refresh".
  Pen(canvas, kGrey, 5);
  // No filling, so that only the ring's outline is drawn.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Ellipse(55, 30, 105, 80);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  // Wipes the ring's upper right part with the background colour, opening the gap in which the
  // arrow head sits.
  Fill(canvas, {82, 26, 110, 52}, 15921906);
  canvas.Brush().SetColor(kGrey);
  Pen(canvas, kGrey, 1);
  const std::array<vcl::TPoint, 3> head{{{94, 40}, {112, 40}, {103, 52}}};
  canvas.Polygon(head);
  // Otherwise the text would stand on boxes of the grey brush.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Font().SetName("微软雅黑");
  canvas.Font().SetHeight(-12);
  canvas.Font().SetColor(kGrey);
  for (const auto& [text, top] : {std::pair{"二维码已失效", 96}, std::pair{"点击刷新", 116}}) {
    // Centred by measured width: a text 60 wide starts at 50.
    canvas.TextOut((160 - canvas.TextWidth(text)) / 2, top, text);
  }
  png.Assign(picture);
}

}  // namespace ostrane
