#pragma once
// Anti-aliased drawing with translucent colours, standing in for the original's GDI+ calls: paths of
// lines, arcs, rectangles, ellipses and rounded rectangles, filled or stroked. As in GDI+, angles are
// in degrees, clockwise on the screen, and by default pixel centres lie on whole coordinates, so a
// one-pixel line along y = 5 covers exactly row 5.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "vcl/graphics/color.h"
#include "vcl/graphics/geometry.h"

typedef struct _cairo cairo_t;

namespace vcl {

class CairoContext;
class Surface;
class TCanvas;

// 0xAARRGGBB, as GDI+ colours are written.
using TArgb = uint32_t;
constexpr TArgb MakeArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

struct TPointF {
  double X = 0;
  double Y = 0;
};

struct TRectF {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
};

// A figure list. Lines and arcs join the current figure (a straight piece connects them); rectangles,
// ellipses, rounded rectangles and polygons are closed figures of their own.
class SmoothPath {
public:
  void AddLine(TPointF from, TPointF to);
  void AddArc(const TRectF& ellipse, double start_degrees, double sweep_degrees);
  void AddRectangle(const TRectF& rect);
  void AddEllipse(const TRectF& rect);
  // Corners are quarters of an ellipse of corner_width x corner_height; 0 gives square corners.
  void AddRoundRect(const TRectF& rect, double corner_width, double corner_height);
  void AddPolygon(std::span<const TPointF> points);
  void CloseFigure();
  void StartFigure();

  // Paths of one figure.
  static SmoothPath Line(TPointF from, TPointF to);
  static SmoothPath Arc(const TRectF& ellipse, double start_degrees, double sweep_degrees);
  static SmoothPath Rectangle(const TRectF& rect);
  static SmoothPath Ellipse(const TRectF& rect);
  static SmoothPath RoundRect(const TRectF& rect, double corner_width, double corner_height);
  static SmoothPath Polygon(std::span<const TPointF> points);

  // Replays the path into a cairo context.
  void Trace(cairo_t* cr) const;

private:
  std::vector<std::function<void(cairo_t*)>> steps_;
};

class SmoothPainter {
public:
  // Paints in the canvas's coordinates, inside its clipping rectangle.
  explicit SmoothPainter(TCanvas& canvas);
  explicit SmoothPainter(Surface& surface);
  SmoothPainter(const SmoothPainter&) = delete;
  SmoothPainter& operator=(const SmoothPainter&) = delete;
  ~SmoothPainter();

  // Anti-aliasing is on unless turned off (the original always asks for it).
  void SetAntiAlias(bool on) { anti_alias_ = on; }
  // When on, pixel (x, y) covers [x, x + 1) x [y, y + 1) instead of being centred on (x, y).
  void SetHalfPixelOffset(bool on) { half_pixel_offset_ = on; }

  void Fill(const SmoothPath& path, TArgb color);
  void Stroke(const SmoothPath& path, TArgb color, double width);

  void FillRectangle(TArgb color, const TRectF& rect);
  void DrawRectangle(TArgb color, double width, const TRectF& rect);
  void FillRoundRect(TArgb color, const TRectF& rect, double corner_width, double corner_height);
  void DrawRoundRect(TArgb color, double width, const TRectF& rect, double corner_width, double corner_height);
  void FillEllipse(TArgb color, const TRectF& rect);
  void DrawEllipse(TArgb color, double width, const TRectF& rect);
  void FillPolygon(TArgb color, std::span<const TPointF> points);
  void DrawLine(TArgb color, double width, TPointF from, TPointF to);
  void DrawArc(TArgb color, double width, const TRectF& ellipse, double start_degrees, double sweep_degrees);

private:
  // Sets colour, smoothing and the pixel grid on a saved context state.
  void Begin(TArgb color);
  void End();

  std::unique_ptr<CairoContext> context_;
  bool anti_alias_ = true;
  bool half_pixel_offset_ = false;
};

}  // namespace vcl
