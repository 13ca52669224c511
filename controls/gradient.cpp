/*
 * Fills a rectangle pixel by pixel with a blend of two colours. For each pixel FractionAt turns
 * the position into a 16.16 fraction according to the layout, and Mix applies that fraction to the
 * three colour channels. The work grows with the area, and only equal colours take the short way
 * through FillRect.
 */
#include "controls/gradient.h"

#include <algorithm>

namespace controls {

const std::vector<std::string>& GradientDirectionNames() {
  static const std::vector<std::string> names{"gdDiagonalUp",     "gdDiagonalDown",   "gdHorizontalEnd",
                                              "gdHorizontalCenter", "gdHorizontalBox", "gdVerticalEnd",
                                              "gdVerticalCenter", "gdVerticalBox",    "gdSquareBox",
                                              "gdBigSquareBox"};
  return names;
}

namespace {

// A position along a ramp as a 16.16 fraction of its length, 0 at the start colour.
struct Ramp {
  int position;
  int length;
  int64_t Fraction() const {
    // A ramp without length, such as one across a single pixel, gives the stop colour and avoids
    // dividing by zero.
    if (length <= 0) return 0x10000;
    // The 64-bit shift keeps positions from 32768 up from overflowing, and the cap holds the stop
    // colour beyond the ramp's end.
    return std::min<int64_t>(0x10000, (int64_t{position} << 16) / length);
  }
};

int Blend(int from, int to, int64_t fraction) { return from + static_cast<int>(((to - from) * fraction) >> 16); }

vcl::TColor Mix(vcl::TColor start, vcl::TColor stop, int64_t fraction) {
  int r = Blend(start & 0xFF, stop & 0xFF, fraction);
  int g = Blend((start >> 8) & 0xFF, (stop >> 8) & 0xFF, fraction);
  int b = Blend((start >> 16) & 0xFF, (stop >> 16) & 0xFF, fraction);
  return r | (g << 8) | (b << 16);
}

// Distance from the nearer edge, over the ramp that reaches the centre (shortened for the box layouts).
int64_t BoxFraction(int offset, int size, bool shortened) {
  // For size 100 the full ramp is 49 long; shortened it is 49 - 25 = 24, so offsets 24 to 75 are
  // all stop colour.
  int length = (size - 1) / 2 - (shortened ? size / 4 : 0);
  return Ramp{std::min(offset, size - 1 - offset), length}.Fraction();
}

// Horizontal layouts change with y and vertical ones with x, as the names describe the bands. The
// box layouts take the smaller fraction of both axes, which forms rectangular rings around the
// centre.
int64_t FractionAt(TGradientDirection direction, int x, int y, int w, int h) {
  switch (direction) {
    case gdHorizontalEnd: return Ramp{y, h - 1}.Fraction();
    case gdHorizontalCenter: return Ramp{std::min(y, h - 1 - y), (h - 1) / 2}.Fraction();
    case gdVerticalEnd: return Ramp{x, w - 1}.Fraction();
    case gdVerticalCenter: return Ramp{std::min(x, w - 1 - x), (w - 1) / 2}.Fraction();
    case gdDiagonalDown: return Ramp{x + y, w + h - 2}.Fraction();
    case gdDiagonalUp: return Ramp{x + (h - 1 - y), w + h - 2}.Fraction();
    case gdSquareBox:
      return std::min(BoxFraction(x, w, false), BoxFraction(y, h, false));
    case gdBigSquareBox:
      return std::min(BoxFraction(x, w, true), BoxFraction(y, h, true));
    case gdHorizontalBox:
      return std::min(BoxFraction(x, w, true), BoxFraction(y, h, false));
    case gdVerticalBox:
      return std::min(BoxFraction(x, w, false), BoxFraction(y, h, true));
  }
  return 0;
}

}  // namespace

void DrawGradientBackground(vcl::TCanvas& canvas, const vcl::TRect& rect, TGradientDirection direction,
                            vcl::TColor startColor, vcl::TColor stopColor) {
  // System colours are resolved first, because Mix reads the channels straight from the bits.
  vcl::TColor start = vcl::ColorToRGB(startColor), stop = vcl::ColorToRGB(stopColor);
  if (start == stop) {
    canvas.Brush().SetColor(start);
    canvas.FillRect(rect);
    return;
  }
  int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      canvas.SetPixel(rect.Left + x, rect.Top + y, Mix(start, stop, FractionAt(direction, x, y, w, h)));
    }
  }
}

}  // namespace controls
