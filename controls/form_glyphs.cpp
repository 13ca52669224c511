/*
 * Computes small pictures pixel by pixel. For each pixel centre the distance to the nearest stroke
 * or disc is turned into a coverage from 0 to 1, which becomes the alpha or, for the notice mark,
 * a blend towards white. Each drawing function sizes the image first, sets its pixels and calls
 * Changed last.
 */
#include "controls/form_glyphs.h"

#include <algorithm>
#include <cmath>

namespace controls {
namespace {

// Coverage of a stroke of half width `half` at distance d from its centre line, over one pixel.
double Coverage(double d, double half) { return std::clamp(half + 0.5 - d, 0.0, 1.0); }

// Projects the point onto the line and clamps t to the segment, which gives strokes round ends.
// The two end points must differ, or the division is by zero.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

uint32_t Argb(double alpha, uint32_t rgb) {
  // Expects alpha within 0 to 1, as Coverage returns it; 0.5 becomes 128 in the top byte.
  return (static_cast<uint32_t>(std::lround(alpha * 255)) << 24) | (rgb & 0xFFFFFF);
}

// Blends white over rgb by w (0..1).
uint32_t TowardWhite(uint32_t rgb, double w) {
  auto channel = [&](int shift) {
    double c = (rgb >> shift) & 0xFF;
    // Moves a channel by the share w of its distance to 255: 51 with w = 0.5 becomes 51 + 102 =
    // 153.
    return static_cast<uint32_t>(std::lround(c + (255 - c) * w)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

void DrawCloseGlyph(vcl::TPngImage& image, int size, uint32_t rgb) {
  image.SetSize(size, size);
  // At size 16 the strokes run between 4 and 12 with half width 1, so a pixel centre is opaque up
  // to 0.5 from the line and clear from 1.5; small sizes keep at least 0.75.
  double inset = size * 0.25, far = size - inset, half = std::max(0.75, size / 16.0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double px = x + 0.5, py = y + 0.5;
      // Taking the smaller distance joins both strokes into one shape, so their crossing is not
      // blended twice.
      double d = std::min(SegmentDistance(px, py, inset, inset, far, far), SegmentDistance(px, py, far, inset, inset, far));
      double alpha = Coverage(d, half);
      if (alpha > 0) image.SetArgb(x, y, Argb(alpha, rgb));
    }
  image.Changed();
}

void DrawNoticeIcon(vcl::TPngImage& image, int size, uint32_t rgb) {
  image.SetSize(size, size);
  double c = size / 2.0, radius = size / 2.0 - 0.5, half = std::max(0.9, size / 14.0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double px = x + 0.5, py = y + 0.5;
      // Softens the rim over one pixel: at size 16 the radius is 7.5, and alpha falls from 1 at
      // distance 7 to 0 at 8, the edge of the image.
      double disc = Coverage(std::hypot(px - c, py - c) - radius + 0.5, 0.5);
      if (disc <= 0) continue;
      double bar = Coverage(SegmentDistance(px, py, c, size * 0.25, c, size * 0.58), half);
      double dot = Coverage(std::hypot(px - c, py - size * 0.74), half * 1.1);
      // The "!" changes the colour and not the alpha, so it is solid white on the disc, and the
      // larger of bar and dot counts.
      image.SetArgb(x, y, Argb(disc, TowardWhite(rgb, std::max(bar, dot))));
    }
  image.Changed();
}

void DrawArrowGlyph(vcl::TPngImage& image, int width, int height, uint32_t rgb, bool pointsLeft) {
  image.SetSize(width, height);
  double tip = pointsLeft ? width * 0.25 : width * 0.75, back = pointsLeft ? width * 0.75 : width * 0.25;
  // The arms reach from the tip to a quarter of the height above and below the middle, or less in
  // a narrow image: 12 by 20 pointing right gives (3, 5), (9, 10), (3, 15).
  double c = height / 2.0, reach = std::min(width * 0.5, height * 0.25), half = 0.75;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double d = std::min(SegmentDistance(px, py, back, c - reach, tip, c), SegmentDistance(px, py, tip, c, back, c + reach));
      double alpha = Coverage(d, half);
      if (alpha > 0) image.SetArgb(x, y, Argb(alpha, rgb));
    }
  image.Changed();
}

}  // namespace controls
