/*
 * Paints a balloon in two passes over one surface: first the bubble and arrow in a single opaque
 * colour, then the text through an ordinary canvas. PaintBalloonPicture derives the bubble's top
 * from ArrowOnTop and hands it to both passes, so shape and text move together.
 */
#include "controls/control_msg_hint_picture.h"

#include <array>

#include "controls/control_msg_hint_layout.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/smooth_painter.h"

namespace controls::balloon {

namespace {

vcl::TArgb Opaque(vcl::TColor color) {
  // A TColor keeps red in its low byte: 15724798 is 0xEFF0FE, which gives 254, 240, 239.
  vcl::TColor rgb = vcl::ColorToRGB(color);
  return vcl::MakeArgb(255, rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void PaintShape(vcl::Surface& picture, const BalloonPictureSpec& spec, int bubbleTop) {
  vcl::SmoothPainter painter(picture);
  vcl::TArgb fill = Opaque(spec.Background);
  double corner = 2.0 * kCornerRadius;
  painter.FillRoundRect(fill, {0, double(bubbleTop), double(spec.Width), double(spec.BubbleHeight)}, corner, corner);
  // Dividing by 2.0 keeps the half pixel: the tip lies at 21.5, midway between 16 and 27.
  const double left = kArrowLeft, right = kArrowLeft + kArrowWidth, apex = kArrowLeft + kArrowWidth / 2.0;
  std::array<vcl::TPointF, 3> arrow;
  if (spec.ArrowOnTop) {
    arrow = {{{apex, 0}, {left, double(kArrowHeight)}, {right, double(kArrowHeight)}}};
  } else {
    double base = spec.BubbleHeight;
    arrow = {{{left, base}, {apex, base + kArrowHeight}, {right, base}}};
  }
  painter.FillPolygon(fill, arrow);
}

void PaintLines(vcl::Surface& picture, const BalloonPictureSpec& spec, int bubbleTop) {
  vcl::TCanvas canvas(picture);
  canvas.Font() = spec.Font;
  // A clear brush keeps the text's background from painting over the bubble.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  int count = static_cast<int>(spec.Lines.size());
  for (int i = 0; i < count; ++i) {
    canvas.TextOut(kTextMarginX, bubbleTop + LineTop(i, count, spec.LineHeight), spec.Lines[i]);
  }
}

}  // namespace

vcl::Surface PaintBalloonPicture(const BalloonPictureSpec& spec) {
  vcl::Surface picture(spec.Width, kArrowHeight + spec.BubbleHeight);
  int bubbleTop = spec.ArrowOnTop ? kArrowHeight : 0;
  PaintShape(picture, spec, bubbleTop);
  PaintLines(picture, spec, bubbleTop);
  return picture;
}

}  // namespace controls::balloon
