/*
 * Paints the mark pixel by pixel into a PNG and sets it as the image's picture. Each pixel is
 * classed by its centre: transparent outside the disc, white on the tick, discArgb elsewhere.
 */
#include "velquor/widgets/tick_disc.h"

#include <algorithm>
#include <cmath>

#include "vcl/controls/image.h"
#include "vcl/graphics/png_image.h"

namespace velquor {

namespace {

// Inside the tick, on a 32-unit disc: two strokes from (8,16) down to (14,22) and up to (24,10), about
// 2.5 units thick.
bool OnTick(double x, double y) {
  auto near = [&](double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    // Clamping t ends the stroke at its two points; unclamped, it would run on as an endless line.
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) < 1.6;
  };
  return near(8, 16, 14, 22) || near(14, 22, 24, 10);
}

}  // namespace

void DrawTickDisc(vcl::TImage& image, int size, uint32_t discArgb) {
  vcl::TPngImage picture(size, size);
  const double unit = 32.0 / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // With size 64, unit is 0.5 and pixel 31 has its centre at 31.5, so cx is -0.5 and the tick
      // is tested at 15.75.
      const double cx = x + 0.5 - size / 2.0, cy = y + 0.5 - size / 2.0;
      const bool inDisc = std::hypot(cx, cy) <= size / 2.0 - 0.5;
      picture.SetArgb(x, y, !inDisc ? 0 : OnTick((x + 0.5) * unit, (y + 0.5) * unit) ? 0xFFFFFFFF : discArgb);
    }
  }
  picture.Changed();
  image.Picture().SetGraphic(&picture);
}

}  // namespace velquor
