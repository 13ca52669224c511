/*
 * Turns lines, rounded rectangles, ellipses, polygons and arcs into lists of pixels or row spans.
 * RoundRectSpans and PolygonSpans build spans, ErodeSpans shrinks a shape and SubtractSpans cuts
 * one from another; ArcPixels chains the rounded shape, erosion and subtraction to get an
 * ellipse's outline, then filters it by angle. Eroding and subtracting look rows up through
 * RowTable, which keeps one span per row, so the shape eroded and the hole subtracted must have no
 * more than that. LinePixels works apart from the spans: LineWalk finds the range of steps inside
 * the clip, and just those pixels are produced.
 */
#include "vcl/graphics/pixel_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace vcl {

namespace {

// Wide enough for a line's slope times its length across the whole int range.
__extension__ using Wide = __int128;

// Division in C++ truncates toward zero, so a negative dividend is rounded by hand: -7 by 2 gives
// -((7 + 1) / 2) = -4. b must be positive.
Wide FloorDiv(Wide a, Wide b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The integer nearest to n / d (d > 0); a half goes to the smaller integer.
int64_t RoundHalfDown(Wide n, Wide d) { return static_cast<int64_t>(-FloorDiv(-(2 * n - d), 2 * d)); }

// Spans indexed by row, for shapes with at most one span per row.
class RowTable {
public:
  explicit RowTable(const std::vector<TSpan>& spans) {
    if (spans.empty()) {
      return;
    }
    auto [lo, hi] = std::minmax_element(spans.begin(), spans.end(),
                                        [](const TSpan& a, const TSpan& b) { return a.Y < b.Y; });
    first_ = lo->Y;
    rows_.resize(static_cast<size_t>(hi->Y - lo->Y + 1));
    for (const TSpan& s : spans) {
      rows_[static_cast<size_t>(s.Y - first_)] = s;
    }
  }
  // Null stands for both a row outside the table and a gap inside it, so callers may ask for the
  // neighbours of the first and last rows.
  const TSpan* Row(int y) const {
    if (y < first_ || y >= first_ + static_cast<int>(rows_.size())) {
      return nullptr;
    }
    const std::optional<TSpan>& row = rows_[static_cast<size_t>(y - first_)];
    return row ? &*row : nullptr;
  }

private:
  int first_ = 0;
  std::vector<std::optional<TSpan>> rows_;
};

std::vector<TSpan> ErodeOnce(const std::vector<TSpan>& spans) {
  RowTable table(spans);
  std::vector<TSpan> result;
  for (const TSpan& s : spans) {
    const TSpan* above = table.Row(s.Y - 1);
    const TSpan* below = table.Row(s.Y + 1);
    if (above == nullptr || below == nullptr) {
      continue;
    }
    // The row shrinks by one at each end and is cut to what both neighbouring rows cover: [0, 10)
    // between [2, 9) and [0, 10) becomes [2, 9).
    TSpan eroded{s.Y, std::max({s.X0 + 1, above->X0, below->X0}), std::min({s.X1 - 1, above->X1, below->X1})};
    if (eroded.X1 > eroded.X0) {
      result.push_back(eroded);
    }
  }
  return result;
}

// A one-pixel line walked one step along its major axis: the pixel of step i moves i along the major axis
// and round(minor * i / length) along the other.
class LineWalk {
public:
  LineWalk(TPoint from, TPoint to)
      : from_(from), dx_(int64_t{to.X} - from.X), dy_(int64_t{to.Y} - from.Y), xMajor_(std::llabs(dx_) >= std::llabs(dy_)) {}

  int64_t Length() const { return std::max(std::llabs(dx_), std::llabs(dy_)); }

  // From (0, 0) to (4, 2) the steps give (0, 0), (1, 0), (2, 1) and (3, 1): at step 1 the exact
  // offset 0.5 goes down to 0, at step 3 the offset 1.5 goes down to 1.
  TPoint Pixel(int64_t step) const {
    int64_t major = Sign(xMajor_ ? dx_ : dy_) * step;
    int64_t minor = Offset(xMajor_ ? dy_ : dx_, step);
    return xMajor_ ? TPoint{static_cast<int>(from_.X + major), static_cast<int>(from_.Y + minor)}
                   : TPoint{static_cast<int>(from_.X + minor), static_cast<int>(from_.Y + major)};
  }

  // The steps whose pixels lie in clip: an interval, as both coordinates move monotonically.
  std::pair<int64_t, int64_t> StepsIn(const TRect& clip) const {
    auto [first, last] = MajorSteps(xMajor_ ? from_.X : from_.Y, xMajor_ ? dx_ : dy_,
                                    xMajor_ ? clip.Left : clip.Top, xMajor_ ? clip.Right : clip.Bottom);
    int low = xMajor_ ? clip.Top : clip.Left;
    int high = xMajor_ ? clip.Bottom : clip.Right;
    auto minorAt = [&](int64_t step) { return (xMajor_ ? from_.Y : from_.X) + Offset(xMajor_ ? dy_ : dx_, step); };
    bool rising = (xMajor_ ? dy_ : dx_) >= 0;
    // Steps before `first` lie before the clip's near edge, steps from `last` beyond its far edge.
    auto before = [&](int64_t step) { return rising ? minorAt(step) < low : minorAt(step) >= high; };
    auto within = [&](int64_t step) { return rising ? minorAt(step) < high : minorAt(step) >= low; };
    // Both searches rely on the minor coordinate moving in one direction. The second starts where
    // the first ended, so a line that misses the clip yields an empty interval, not a reversed
    // one.
    first = FirstWhere(first, last, [&](int64_t step) { return !before(step); });
    last = FirstWhere(first, last, [&](int64_t step) { return !within(step); });
    return {first, last};
  }

private:
  static int64_t Sign(int64_t v) { return v > 0 ? 1 : -1; }

  int64_t Offset(int64_t delta, int64_t step) const { return RoundHalfDown(Wide{delta} * step, Length()); }

  // The steps [0, Length()) whose major coordinate start + sign(delta) * step lies in [low, high).
  std::pair<int64_t, int64_t> MajorSteps(int64_t start, int64_t delta, int64_t low, int64_t high) const {
    // Counting down from 10 into [3, 8): first is 10 - 8 + 1 = 3, which is coordinate 7, and last
    // is 10 - 3 + 1 = 8, one past the step that lands on 3.
    int64_t first = delta > 0 ? low - start : start - high + 1;
    int64_t last = delta > 0 ? high - start : start - low + 1;
    return {std::clamp<int64_t>(first, 0, Length()), std::clamp<int64_t>(last, 0, Length())};
  }

  // The first step of [first, last) where a predicate that turns true once holds, or last.
  template <class Predicate>
  static int64_t FirstWhere(int64_t first, int64_t last, Predicate holds) {
    while (first < last) {
      int64_t middle = first + (last - first) / 2;
      if (holds(middle)) {
        last = middle;
      } else {
        first = middle + 1;
      }
    }
    return first;
  }

  TPoint from_;
  int64_t dx_;
  int64_t dy_;
  bool xMajor_;
};

}  // namespace

TClippedLine LinePixels(TPoint from, TPoint to, const TRect& clip) {
  LineWalk walk(from, to);
  TClippedLine line;
  line.Length = walk.Length();
  // A line of no length has no pixels, and Offset would divide by zero for it.
  if (clip.IsEmpty() || line.Length == 0) {
    return line;
  }
  auto [first, last] = walk.StepsIn(clip);
  line.FirstStep = first;
  for (int64_t step = first; step < last; ++step) {
    line.Pixels.push_back(walk.Pixel(step));
  }
  return line;
}

std::vector<TSpan> RoundRectSpans(const TRect& rect, int corner_width, int corner_height) {
  std::vector<TSpan> spans;
  if (rect.IsEmpty()) {
    return spans;
  }
  double rx = std::clamp(corner_width, 0, rect.Width()) / 2.0;
  double ry = std::clamp(corner_height, 0, rect.Height()) / 2.0;
  bool rounded = rx > 0 && ry > 0;
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    double center_y = y + 0.5;
    double dy = 0;
    if (rounded && center_y < rect.Top + ry) {
      dy = rect.Top + ry - center_y;
    } else if (rounded && center_y > rect.Bottom - ry) {
      dy = center_y - (rect.Bottom - ry);
    }
    double inset = 0;
    if (dy > 0) {
      double t = dy / ry;
      inset = rx - rx * std::sqrt(std::max(0.0, 1 - t * t));
    }
    // Pixel x is inside when its centre x + 0.5 lies in [Left + inset, Right - inset].
    int x0 = static_cast<int>(std::ceil(rect.Left + inset - 0.5));
    // In a 4 by 4 ellipse at the origin, row 0 has dy 1.5 against ry 2, so inset is about 0.68 and
    // the span is [1, 3); row 1 has an inset of about 0.06 and the span [0, 4).
    int x1 = static_cast<int>(std::floor(rect.Right - inset - 0.5)) + 1;
    if (x1 > x0) {
      spans.push_back({y, x0, x1});
    }
  }
  return spans;
}

std::vector<TSpan> ErodeSpans(const std::vector<TSpan>& spans, int depth) {
  std::vector<TSpan> result = spans;
  for (int i = 0; i < depth && !result.empty(); ++i) {
    // Each pass works on the result of the one before; a shape of one or two rows vanishes in a
    // single pass.
    result = ErodeOnce(result);
  }
  return result;
}

std::vector<TSpan> SubtractSpans(const std::vector<TSpan>& outer, const std::vector<TSpan>& inner) {
  RowTable table(inner);
  std::vector<TSpan> result;
  for (const TSpan& s : outer) {
    const TSpan* hole = table.Row(s.Y);
    // A hole that misses the span leaves it whole. Otherwise up to two pieces remain: [0, 10)
    // without [3, 7) gives [0, 3) and [7, 10).
    if (hole == nullptr || hole->X1 <= s.X0 || hole->X0 >= s.X1) {
      result.push_back(s);
      continue;
    }
    if (hole->X0 > s.X0) {
      result.push_back({s.Y, s.X0, hole->X0});
    }
    if (hole->X1 < s.X1) {
      result.push_back({s.Y, hole->X1, s.X1});
    }
  }
  return result;
}

std::vector<TSpan> PolygonSpans(std::span<const TPoint> points) {
  std::vector<TSpan> spans;
  if (points.size() < 3) {
    return spans;
  }
  auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                      [](const TPoint& a, const TPoint& b) { return a.Y < b.Y; });
  std::vector<double> crossings;
  for (int y = lo->Y; y < hi->Y; ++y) {
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      TPoint a = points[i];
      TPoint b = points[(i + 1) % points.size()];
      // An edge owns its top row but not its bottom one, so a vertex where the outline carries on
      // downward is counted once. Horizontal edges are skipped because they would divide by zero
      // below.
      if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y)) {
        continue;
      }
      crossings.push_back(a.X + static_cast<double>(y - a.Y) * (b.X - a.X) / (b.Y - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      int x0 = static_cast<int>(std::ceil(crossings[k]));
      // Rounding both ends up gives half-open spans: the triangle (0, 0), (4, 0), (0, 4) crosses
      // row 1 at 0 and 3, which gives [0, 3).
      int x1 = static_cast<int>(std::ceil(crossings[k + 1]));
      if (x1 > x0) {
        spans.push_back({y, x0, x1});
      }
    }
  }
  return spans;
}

std::vector<TPoint> ArcPixels(const TRect& bounds, TPoint start, TPoint end) {
  std::vector<TSpan> shape = RoundRectSpans(bounds, bounds.Width(), bounds.Height());
  // What one erosion removes is the one-pixel outline; a shape too thin to survive it is outline
  // entirely.
  std::vector<TSpan> outline = SubtractSpans(shape, ErodeSpans(shape, 1));
  double cx = (bounds.Left + bounds.Right) / 2.0;
  double cy = (bounds.Top + bounds.Bottom) / 2.0;
  // Angles grow counter-clockwise on the screen, whose y axis points down.
  auto angle_of = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
  constexpr double kTurn = 2 * std::numbers::pi;
  auto turn_from_start = [&](double angle, double from) {
    // fmod keeps the sign of its dividend, so a negative difference gets one turn added: -90
    // degrees becomes 270.
    double d = std::fmod(angle - from, kTurn);
    return d < 0 ? d + kTurn : d;
  };
  double from = angle_of(start.X + 0.5, start.Y + 0.5);
  double sweep = turn_from_start(angle_of(end.X + 0.5, end.Y + 0.5), from);
  if (sweep == 0) {
    sweep = kTurn;  // equal radials draw the whole ellipse
  }
  std::vector<TPoint> pixels;
  // Pixels come out row by row, not in order along the arc.
  for (const TSpan& s : outline) {
    for (int x = s.X0; x < s.X1; ++x) {
      if (turn_from_start(angle_of(x + 0.5, s.Y + 0.5), from) <= sweep) {
        pixels.push_back({x, s.Y});
      }
    }
  }
  return pixels;
}

}  // namespace vcl
