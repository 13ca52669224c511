/*
 * Records figures as a list of deferred cairo calls and paints them in one colour. The path
 * methods only append closures to steps_; nothing reaches cairo until Trace replays them in the
 * order they were added. The painter's shape methods build a path of one figure and hand it to
 * Fill or Stroke, which wrap the replay in Begin and End. Begin has to come before Trace, because
 * cairo transforms coordinates as they are added to a path.
 */
#include "vcl/graphics/smooth_painter.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "vcl/graphics/cairo_context.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"

namespace vcl {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// An arc of the ellipse inscribed in `box`; cairo's angles also run clockwise on the screen.
void TraceArc(cairo_t* cr, const TRectF& box, double start_degrees, double sweep_degrees) {
  // A flat box would give a scale of zero, which puts a cairo context into an error state that
  // stops later drawing.
  if (box.Width <= 0 || box.Height <= 0) {
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, box.X + box.Width / 2, box.Y + box.Height / 2);
  // The unit circle is stretched to the box: a 20 x 10 box scales by 10 and 5. The restore below
  // undoes the scaling but keeps the path, which is not part of cairo's saved state, so a later
  // stroke has an even width.
  cairo_scale(cr, box.Width / 2, box.Height / 2);
  double from = Radians(start_degrees);
  double to = Radians(start_degrees + sweep_degrees);
  if (sweep_degrees >= 0) {
    cairo_arc(cr, 0, 0, 1, from, to);
  } else {
    // cairo_arc would raise an end angle that is below the start by full turns and go round the
    // other way; the negative form runs backwards.
    cairo_arc_negative(cr, 0, 0, 1, from, to);
  }
  cairo_restore(cr);
}

}  // namespace

void SmoothPath::AddLine(TPointF from, TPointF to) {
  steps_.push_back([=](cairo_t* cr) {
    cairo_line_to(cr, from.X, from.Y);  // starts the figure when there is none
    cairo_line_to(cr, to.X, to.Y);
  });
}

void SmoothPath::AddArc(const TRectF& ellipse, double start_degrees, double sweep_degrees) {
  steps_.push_back([=](cairo_t* cr) { TraceArc(cr, ellipse, start_degrees, sweep_degrees); });
}

void SmoothPath::AddRectangle(const TRectF& rect) {
  steps_.push_back([=](cairo_t* cr) {
    // Drops the current point, so an earlier open figure is not continued into this one.
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, rect.X, rect.Y, rect.Width, rect.Height);
  });
}

void SmoothPath::AddEllipse(const TRectF& rect) {
  steps_.push_back([=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    TraceArc(cr, rect, 0, 360);
    cairo_close_path(cr);
  });
}

void SmoothPath::AddRoundRect(const TRectF& rect, double corner_width, double corner_height) {
  // The corner sizes are full widths and heights of the ellipse, not radii. Cut to the rectangle,
  // two neighbouring corners at most meet: a corner width of 16 on a rectangle 10 wide becomes 10.
  double cw = std::min(corner_width, rect.Width);
  double ch = std::min(corner_height, rect.Height);
  if (cw <= 0 || ch <= 0) {
    AddRectangle(rect);
    return;
  }
  double right = rect.X + rect.Width;
  double bottom = rect.Y + rect.Height;
  steps_.push_back([=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    // Clockwise from the top right; cairo_arc draws the straight sides itself by joining each arc
    // to the previous end. For a 20 x 10 rectangle at (0, 0) with 6 x 6 corners, this arc runs
    // from (17, 0) to (20, 3), and the next one starts at (20, 7).
    TraceArc(cr, {right - cw, rect.Y, cw, ch}, 270, 90);
    TraceArc(cr, {right - cw, bottom - ch, cw, ch}, 0, 90);
    TraceArc(cr, {rect.X, bottom - ch, cw, ch}, 90, 90);
    TraceArc(cr, {rect.X, rect.Y, cw, ch}, 180, 90);
    cairo_close_path(cr);
  });
}

void SmoothPath::AddPolygon(std::span<const TPointF> points) {
  // The span only borrows the caller's points, while the step may run long after this call, so it
  // keeps its own copy.
  std::vector<TPointF> copy(points.begin(), points.end());
  steps_.push_back([copy](cairo_t* cr) {
    if (copy.empty()) {
      return;
    }
    cairo_new_sub_path(cr);
    for (const TPointF& p : copy) {
      cairo_line_to(cr, p.X, p.Y);
    }
    cairo_close_path(cr);
  });
}

void SmoothPath::CloseFigure() {
  steps_.push_back([](cairo_t* cr) { cairo_close_path(cr); });
}

void SmoothPath::StartFigure() {
  // The next line or arc begins a figure of its own instead of being tied to the last one by a
  // straight piece.
  steps_.push_back([](cairo_t* cr) { cairo_new_sub_path(cr); });
}

SmoothPath SmoothPath::Line(TPointF from, TPointF to) {
  SmoothPath path;
  path.AddLine(from, to);
  return path;
}

SmoothPath SmoothPath::Arc(const TRectF& ellipse, double start_degrees, double sweep_degrees) {
  SmoothPath path;
  path.AddArc(ellipse, start_degrees, sweep_degrees);
  return path;
}

SmoothPath SmoothPath::Rectangle(const TRectF& rect) {
  SmoothPath path;
  path.AddRectangle(rect);
  return path;
}

SmoothPath SmoothPath::Ellipse(const TRectF& rect) {
  SmoothPath path;
  path.AddEllipse(rect);
  return path;
}

SmoothPath SmoothPath::RoundRect(const TRectF& rect, double corner_width, double corner_height) {
  SmoothPath path;
  path.AddRoundRect(rect, corner_width, corner_height);
  return path;
}

SmoothPath SmoothPath::Polygon(std::span<const TPointF> points) {
  SmoothPath path;
  path.AddPolygon(points);
  return path;
}

void SmoothPath::Trace(cairo_t* cr) const {
  // Clears what an earlier path left in the context, so the same path can be traced repeatedly.
  cairo_new_path(cr);
  for (const auto& step : steps_) {
    step(cr);
  }
}

SmoothPainter::SmoothPainter(TCanvas& canvas) : context_(std::make_unique<CairoContext>(canvas)) {}

SmoothPainter::SmoothPainter(Surface& surface) : context_(std::make_unique<CairoContext>(surface)) {}

// Defined here, where CairoContext is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
SmoothPainter::~SmoothPainter() = default;

// Saves the context state, so every call must be paired with End, or the half-pixel shift would
// add up from one shape to the next.
void SmoothPainter::Begin(TArgb color) {
  cairo_t* cr = context_->get();
  cairo_save(cr);
  cairo_set_antialias(cr, anti_alias_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  if (!half_pixel_offset_) {
    // Moves whole coordinates to pixel centres: a line of width 1 along y = 5 is centred on 5.5
    // and covers 5 to 6. A filled rectangle from 0 to 10 then spans 0.5 to 10.5; with the
    // half-pixel offset on it spans exactly 0 to 10.
    cairo_translate(cr, 0.5, 0.5);
  }
  // Cairo takes straight components from 0 to 1 here: 0x80FF0000 becomes red 1.0 with alpha 128 /
  // 255, about 0.5.
  cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                        (color >> 24) / 255.0);
}

void SmoothPainter::End() { cairo_restore(context_->get()); }

void SmoothPainter::Fill(const SmoothPath& path, TArgb color) {
  Begin(color);
  path.Trace(context_->get());
  // With the winding rule, overlapping figures that run in the same direction fill as one area
  // instead of leaving a hole.
  cairo_set_fill_rule(context_->get(), CAIRO_FILL_RULE_WINDING);
  cairo_fill(context_->get());
  End();
}

void SmoothPainter::Stroke(const SmoothPath& path, TArgb color, double width) {
  Begin(color);
  cairo_t* cr = context_->get();
  path.Trace(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  End();
}

void SmoothPainter::FillRectangle(TArgb color, const TRectF& rect) { Fill(SmoothPath::Rectangle(rect), color); }

void SmoothPainter::DrawRectangle(TArgb color, double width, const TRectF& rect) {
  // The stroke is centred on the outline, so the right and bottom edges lie one pixel beyond the
  // size: at width 1, a rectangle at X = 2 that is 5 wide paints columns 2 to 7.
  Stroke(SmoothPath::Rectangle(rect), color, width);
}

void SmoothPainter::FillRoundRect(TArgb color, const TRectF& rect, double corner_width, double corner_height) {
  Fill(SmoothPath::RoundRect(rect, corner_width, corner_height), color);
}

void SmoothPainter::DrawRoundRect(TArgb color, double width, const TRectF& rect, double corner_width,
                                  double corner_height) {
  Stroke(SmoothPath::RoundRect(rect, corner_width, corner_height), color, width);
}

void SmoothPainter::FillEllipse(TArgb color, const TRectF& rect) { Fill(SmoothPath::Ellipse(rect), color); }

void SmoothPainter::DrawEllipse(TArgb color, double width, const TRectF& rect) {
  Stroke(SmoothPath::Ellipse(rect), color, width);
}

void SmoothPainter::FillPolygon(TArgb color, std::span<const TPointF> points) {
  Fill(SmoothPath::Polygon(points), color);
}

void SmoothPainter::DrawLine(TArgb color, double width, TPointF from, TPointF to) {
  Stroke(SmoothPath::Line(from, to), color, width);
}

void SmoothPainter::DrawArc(TArgb color, double width, const TRectF& ellipse, double start_degrees,
                            double sweep_degrees) {
  Stroke(SmoothPath::Arc(ellipse, start_degrees, sweep_degrees), color, width);
}

}  // namespace vcl
