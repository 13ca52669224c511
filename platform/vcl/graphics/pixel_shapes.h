#pragma once
// The pixels that the original's raster engine covers for lines and closed shapes drawn with a
// one-pixel pen. Coordinates are integers naming pixels; shapes are rows of half-open spans.

#include <cstdint>
#include <span>
#include <vector>

#include "vcl/graphics/geometry.h"

namespace vcl {

// The pixels [X0, X1) of row Y.
struct TSpan {
  int Y = 0;
  int X0 = 0;
  int X1 = 0;
  bool operator==(const TSpan&) const = default;
};

// The pixels of a line that lie in a clip rectangle. Step i of the line is its i-th pixel from `from`;
// the clipped pixels are the steps [FirstStep, FirstStep + Pixels.size()).
struct TClippedLine {
  int64_t Length = 0;  // steps of the whole line
  int64_t FirstStep = 0;
  std::vector<TPoint> Pixels;
};

// A line from `from` to `to`, the end point excluded, in drawing order, clipped to `clip` before any
// pixel is listed (so its cost follows the clip, not the line). One pixel per column for lines flatter
// than 45 degrees, one per row otherwise; where the ideal line passes exactly between two pixels, the
// one with the smaller coordinate is taken.
TClippedLine LinePixels(TPoint from, TPoint to, const TRect& clip);

// The pixels whose centres lie in the rectangle with corners rounded by ellipses of the given width
// and height (the whole rectangle's size gives an ellipse). One span per non-empty row.
std::vector<TSpan> RoundRectSpans(const TRect& rect, int corner_width, int corner_height);

// Removes `depth` pixels from every edge of a shape made of one span per row: a pixel stays when its
// four neighbours belong to the shape.
std::vector<TSpan> ErodeSpans(const std::vector<TSpan>& spans, int depth);

// The parts of `outer` not covered by `inner` (which lies within it, at most one span per row).
std::vector<TSpan> SubtractSpans(const std::vector<TSpan>& outer, const std::vector<TSpan>& inner);

// The inside of a closed polygon under the even-odd rule, vertices at pixel centres; the right and
// bottom edges are left to the outline.
std::vector<TSpan> PolygonSpans(std::span<const TPoint> points);

// The pixels of an ellipse's outline between two radials, counter-clockwise from the start radial.
std::vector<TPoint> ArcPixels(const TRect& bounds, TPoint start, TPoint end);

}  // namespace vcl
