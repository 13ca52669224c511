/*
 * Paints lines, shapes, images and text on a Surface, in canvas coordinates that are shifted by
 * origin_ and limited by clip_, which is held in surface coordinates. One-pixel lines, filled
 * shapes and arcs are worked out as pixels or spans and written straight to the surface, while
 * wide lines, images and text go through a CairoContext with the same origin and clip. Public
 * drawing methods throw ECanvasError without a surface, and the private painters rely on that
 * check. dash_pos_ carries the dash phase across joined one-pixel lines.
 */
#include "vcl/graphics/canvas.h"

#include <cairo.h>

#include <numeric>
#include <vector>

#include "vcl/graphics/cairo_context.h"
#include "vcl/graphics/text_layout.h"

namespace vcl {

namespace {

// On and off runs of the original's styled one-pixel pens.
std::span<const int> DashPattern(TPenStyle style) {
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {3, 3};
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case TPenStyle::psDash:
      return kDash;
    case TPenStyle::psDot:
      return kDot;
    case TPenStyle::psDashDot:
      return kDashDot;
    case TPenStyle::psDashDotDot:
      return kDashDotDot;
    // An empty pattern means an unbroken line; callers deal with psClear before they ask.
    default:
      return {};
  }
}

// Even entries of the pattern are drawn and odd ones are gaps. For psDashDot at position 40 the
// period is 24 and the offset 16; taking off 9 and 6 leaves 1, inside the third run, so the pixel
// is on. The pattern must not be empty, since the period is a divisor.
bool DashIsOn(std::span<const int> pattern, int64_t position) {
  int period = std::accumulate(pattern.begin(), pattern.end(), 0);
  int offset = static_cast<int>(position % period);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (offset < pattern[i]) {
      return i % 2 == 0;
    }
    offset -= pattern[i];
  }
  return false;
}

void SetSourceColor(cairo_t* cr, TColor color) {
  TColor rgb = ColorToRGB(color);
  cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
}

}  // namespace

// The canvas keeps a plain pointer and does not own the surface, which must outlive the
// attachment. Pen, brush and font carry over from the previous surface.
void TCanvas::Attach(Surface& surface) {
  surface_ = &surface;
  origin_ = {};
  clip_ = surface.BoundsRect();
  pen_pos_ = {};
  dash_pos_ = 0;
}

void TCanvas::Detach() {
  surface_ = nullptr;
  origin_ = {};
  clip_ = {};
}

// The clip is stored in surface coordinates, so moving the origin later leaves it in place.
void TCanvas::IntersectClipRect(const TRect& rect) { clip_ = IntersectRect(clip_, rect.Offset(origin_.X, origin_.Y)); }

void TCanvas::RequireSurface() const {
  if (surface_ == nullptr) {
    throw ECanvasError("Canvas does not allow drawing");
  }
}

TColor TCanvas::Pixel(int x, int y) const {
  TPoint p{x + origin_.X, y + origin_.Y};
  if (surface_ == nullptr || !clip_.Contains(p)) {
    return CLR_INVALID;
  }
  return surface_->Pixel(p.X, p.Y);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  RequireSurface();
  PaintPixel({x, y}, color);
}

// Does not check for a surface; callers must have done so.
void TCanvas::PaintPixel(TPoint p, TColor color) {
  TPoint d{p.X + origin_.X, p.Y + origin_.Y};
  if (clip_.Contains(d)) {
    surface_->SetPixel(d.X, d.Y, color);
  }
}

void TCanvas::PaintSpans(const std::vector<TSpan>& spans, TColor color) {
  uint32_t argb = ColorToArgb(color);
  for (const TSpan& s : spans) {
    // X1 is exclusive: X0 = 2 and X1 = 5 paint pixels 2, 3 and 4 of the row.
    TRect row{s.X0, s.Y, s.X1, s.Y + 1};
    surface_->FillArgb(IntersectRect(row.Offset(origin_.X, origin_.Y), clip_), argb);
  }
}

void TCanvas::MoveTo(int x, int y) {
  pen_pos_ = {x, y};
  dash_pos_ = 0;
}

void TCanvas::LineTo(int x, int y) {
  RequireSurface();
  TPoint to{x, y};
  if (pen_.Width() > 1) {
    TPoint line[] = {pen_pos_, to};
    PaintWideLines(line, false);
  } else {
    // dash_pos_ is not reset here, so a chain of LineTo calls continues one pattern; MoveTo starts
    // it afresh.
    PaintStyledLine(pen_pos_, to);
  }
  pen_pos_ = to;
}

void TCanvas::PaintStyledLine(TPoint from, TPoint to) {
  if (pen_.Style() == TPenStyle::psClear) {
    return;
  }
  std::span<const int> pattern = DashPattern(pen_.Style());
  // LinePixels works in canvas coordinates, so the clip is moved back by the origin.
  TClippedLine line = LinePixels(from, to, clip_.Offset(-origin_.X, -origin_.Y));
  // Skipped leading steps still count towards the phase: with dash_pos_ 0 and FirstStep 20, a
  // psDash line starts in its gap, which covers positions 18 to 23.
  int64_t position = dash_pos_ + line.FirstStep;
  for (TPoint p : line.Pixels) {
    if (pattern.empty() || DashIsOn(pattern, position)) {
      PaintPixel(p, pen_.Color());
    } else if (!brush_.IsClear()) {
      PaintPixel(p, brush_.Color());  // opaque background mode fills the gaps
    }
    ++position;
  }
  // Advances by the line's Length and not by the pixels painted, so clipping does not shift the
  // pattern of the next segment.
  dash_pos_ += line.Length;
}

void TCanvas::PaintWideLines(std::span<const TPoint> points, bool closed) {
  if (pen_.Style() == TPenStyle::psClear || points.size() < 2) {
    return;
  }
  CairoContext context(*this);
  cairo_t* cr = context.get();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, pen_.Width());
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  std::span<const int> pattern = DashPattern(pen_.Style());
  std::vector<double> dashes;
  for (int run : pattern) {
    // Runs grow with the pen: at width 6 the psDash runs 18 and 6 become 36 and 12.
    dashes.push_back(run * pen_.Width() / 3.0);
  }
  // A count of zero turns dashing off in cairo, which gives solid pens an unbroken stroke. The
  // offset is 0, so the pattern restarts with each call.
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
  SetSourceColor(cr, pen_.Color());
  // Pixel centres lie at half coordinates in cairo's space.
  cairo_move_to(cr, points[0].X + 0.5, points[0].Y + 0.5);
  for (size_t i = 1; i < points.size(); ++i) {
    cairo_line_to(cr, points[i].X + 0.5, points[i].Y + 0.5);
  }
  // Closing the path joins the last point to the first instead of leaving two capped ends.
  if (closed) {
    cairo_close_path(cr);
  }
  cairo_stroke(cr);
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  RequireSurface();
  if (points.size() < 2) {
    return;
  }
  if (pen_.Width() > 1) {
    PaintWideLines(points, false);
    return;
  }
  dash_pos_ = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    PaintStyledLine(points[i], points[i + 1]);
  }
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  RequireSurface();
  if (points.size() < 2) {
    return;
  }
  // The fill goes first so that the outline covers its edge.
  if (!brush_.IsClear()) {
    PaintSpans(PolygonSpans(points), brush_.Color());
  }
  if (pen_.Width() > 1) {
    PaintWideLines(points, true);
    return;
  }
  dash_pos_ = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    // The modulo leads the last point back to the first. Each segment leaves out its end point,
    // which the next one draws as its start.
    PaintStyledLine(points[i], points[(i + 1) % points.size()]);
  }
}

void TCanvas::PaintShape(const TRect& bounds, int corner_width, int corner_height) {
  RequireSurface();
  if (pen_.Style() == TPenStyle::psClear) {
    if (!brush_.IsClear()) {
      TRect smaller{bounds.Left, bounds.Top, bounds.Right - 1, bounds.Bottom - 1};
      PaintSpans(RoundRectSpans(smaller, corner_width, corner_height), brush_.Color());
    }
    return;
  }
  std::vector<TSpan> shape = RoundRectSpans(bounds, corner_width, corner_height);
  // The outline is what remains of the shape once the inside, eroded by the pen width, is taken
  // away, so fill and outline do not overlap.
  std::vector<TSpan> inside = ErodeSpans(shape, pen_.Width());
  if (!brush_.IsClear()) {
    PaintSpans(inside, brush_.Color());
  }
  bool square = corner_width <= 0 || corner_height <= 0;
  if (square && pen_.Width() == 1 && !DashPattern(pen_.Style()).empty() && !bounds.IsEmpty()) {
    // A styled frame runs its dash pattern around the rectangle.
    TPoint corners[] = {{bounds.Left, bounds.Top},
                        {bounds.Right - 1, bounds.Top},
                        {bounds.Right - 1, bounds.Bottom - 1},
                        {bounds.Left, bounds.Bottom - 1}};
    // Right and Bottom are exclusive, hence the corners one pixel in: bounds 0, 0, 10, 5 run
    // through (0, 0), (9, 0), (9, 4) and (0, 4). The phase carries on around the corners.
    dash_pos_ = 0;
    for (size_t i = 0; i < 4; ++i) {
      PaintStyledLine(corners[i], corners[(i + 1) % 4]);
    }
    return;
  }
  PaintSpans(SubtractSpans(shape, inside), pen_.Color());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) { PaintShape({left, top, right, bottom}, 0, 0); }

void TCanvas::RoundRect(int left, int top, int right, int bottom, int corner_width, int corner_height) {
  PaintShape({left, top, right, bottom}, corner_width, corner_height);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  // Corner ellipses as large as the bounds leave no straight edges.
  PaintShape({left, top, right, bottom}, right - left, bottom - top);
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  RequireSurface();
  if (pen_.Style() == TPenStyle::psClear) {
    return;
  }
  // Pen width and dash pattern play no part here; the pixels are painted singly in the pen colour.
  for (TPoint p : ArcPixels({x1, y1, x2, y2}, {x3, y3}, {x4, y4})) {
    PaintPixel(p, pen_.Color());
  }
}

void TCanvas::FillRect(const TRect& rect) {
  RequireSurface();
  if (brush_.IsClear() || rect.IsEmpty()) {
    return;
  }
  surface_->FillArgb(IntersectRect(rect.Offset(origin_.X, origin_.Y), clip_), ColorToArgb(brush_.Color()));
}

void TCanvas::FrameRect(const TRect& rect) {
  RequireSurface();
  if (brush_.IsClear() || rect.IsEmpty()) {
    return;
  }
  TRect edges[] = {{rect.Left, rect.Top, rect.Right, rect.Top + 1},
                   {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom},
                   {rect.Left, rect.Top, rect.Left + 1, rect.Bottom},
                   {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}};
  for (const TRect& edge : edges) {
    FillRect(edge);
  }
}

void TCanvas::Draw(int x, int y, const Surface& image) {
  CompositeScaled(Bounds(x, y, image.Width(), image.Height()), image, image.BoundsRect(), false);
}

void TCanvas::StretchDraw(const TRect& rect, const Surface& image) {
  CompositeScaled(rect, image, image.BoundsRect(), false);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& source_rect) {
  RequireSurface();
  source.RequireSurface();
  TRect from = source_rect.Offset(source.origin_.X, source.origin_.Y);
  // Surfaces are compared, not canvases, because two canvases may share one surface. The source
  // canvas's origin applies to the copy but its clip does not.
  if (source.surface_ != surface_) {
    CompositeScaled(dest, *source.surface_, from, true);
    return;
  }
  // Overlapping copies within one surface read from a snapshot.
  Surface snapshot(*surface_);
  CompositeScaled(dest, snapshot, from, true);
}

void TCanvas::CompositeScaled(const TRect& dest, const Surface& image, const TRect& image_rect, bool replace) {
  RequireSurface();
  if (image.Empty() || dest.IsEmpty() || image_rect.IsEmpty()) {
    return;
  }
  CairoContext context(*this);
  // cairo_paint fills the whole clip, so without this the image would spread beyond dest. It must
  // come before the translation and scaling, as dest is in canvas coordinates.
  context.Clip(dest);
  cairo_t* cr = context.get();
  cairo_translate(cr, dest.Left, dest.Top);
  cairo_scale(cr, static_cast<double>(dest.Width()) / image_rect.Width(),
              static_cast<double>(dest.Height()) / image_rect.Height());
  // The negative offset brings the top-left of image_rect to the top-left of dest. The source is
  // set after scaling because cairo fixes its placement by the transformation in force at that
  // moment.
  cairo_set_source_surface(cr, image.Handle(), -image_rect.Left, -image_rect.Top);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // Samples beyond the image repeat its edge pixels instead of reading as transparent.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  // SOURCE overwrites the destination, alpha included; OVER blends by the image's alpha.
  cairo_set_operator(cr, replace ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
}

TSize TCanvas::TextExtent(const std::string& text) const { return MeasureText(font_, text); }

void TCanvas::TextOut(int x, int y, const std::string& text) {
  RequireSurface();
  TextLayout layout(font_, text);
  TSize size = layout.Extent();
  if (!brush_.IsClear()) {
    FillRect(Bounds(x, y, size.cx, size.cy));
  }
  PaintLayout(layout, x, y);
  pen_pos_ = {x + size.cx, y};
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  RequireSurface();
  FillRect(rect);
  // The state must be saved before the clip is narrowed, since only its destructor widens the clip
  // again.
  TCanvasState state(*this);
  IntersectClipRect(rect);
  PaintLayout(TextLayout(font_, text), x, y);
}

void TCanvas::PaintLayout(const TextLayout& layout, int x, int y) {
  CairoContext context(*this);
  layout.Paint(context.get(), x, y, font_.Color());
}

TCanvasState::TCanvasState(TCanvas& canvas)
    : canvas_(canvas),
      origin_(canvas.origin_),
      clip_(canvas.clip_),
      pen_pos_(canvas.pen_pos_),
      pen_(canvas.pen_),
      brush_(canvas.brush_),
      font_(canvas.font_) {}

// The clip is written directly because IntersectClipRect could only shrink it. Assign lets the
// brush's OnChange fire if the brush was altered meanwhile. The target surface and dash position
// are not saved or restored.
TCanvasState::~TCanvasState() {
  canvas_.origin_ = origin_;
  canvas_.clip_ = clip_;
  canvas_.pen_pos_ = pen_pos_;
  canvas_.pen_.Assign(pen_);
  canvas_.brush_.Assign(brush_);
  canvas_.font_.Assign(font_);
}

}  // namespace vcl
