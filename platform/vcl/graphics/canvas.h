#pragma once
// A drawing surface with the original's pixel rules: line end points are not drawn, one-pixel lines
// and shapes are not anti-aliased, FrameRect uses the brush, and solid brushes fill behind text and
// in the gaps of dotted lines. A canvas paints into a Surface, optionally moved (SetOrigin) and clipped
// (IntersectClipRect), so that a whole tree of controls can paint into one image.

#include <cstdint>
#include <span>
#include <string>

#include "rtl/exception.h"
#include "vcl/graphics/brush.h"
#include "vcl/graphics/color.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/geometry.h"
#include "vcl/graphics/pen.h"
#include "vcl/graphics/pixel_shapes.h"
#include "vcl/graphics/surface.h"

namespace vcl {

class TextLayout;

// Drawing on a canvas that has no surface.
class ECanvasError : public rtl::Exception {
public:
  using Exception::Exception;
};

// What Pixel answers outside the surface or the clipping rectangle.
constexpr TColor CLR_INVALID = static_cast<TColor>(0xFFFFFFFF);

class TCanvas {
public:
  TCanvas() = default;
  explicit TCanvas(Surface& surface) { Attach(surface); }
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Paints into `surface` from now on, with the origin at its top-left and no clipping.
  void Attach(Surface& surface);
  void Detach();
  bool HandleAllocated() const { return surface_ != nullptr; }
  Surface* Target() const { return surface_; }

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }
  TBrush& Brush() { return brush_; }
  const TBrush& Brush() const { return brush_; }

  // Where the canvas's (0, 0) lies on the surface.
  TPoint Origin() const { return origin_; }
  void SetOrigin(TPoint origin) { origin_ = origin; }
  void MoveOrigin(int dx, int dy) { origin_ = {origin_.X + dx, origin_.Y + dy}; }
  // Narrows drawing to `rect` (canvas coordinates); clipping only ever shrinks, see TCanvasState.
  void IntersectClipRect(const TRect& rect);
  // The clipping rectangle in canvas coordinates.
  TRect ClipRect() const { return clip_.Offset(-origin_.X, -origin_.Y); }
  // The clipping rectangle on the surface.
  TRect SurfaceClip() const { return clip_; }

  // CLR_INVALID outside the surface or the clipping rectangle.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  TPoint PenPos() const { return pen_pos_; }
  void SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }
  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y), that point excluded, and moves the pen there.
  void LineTo(int x, int y);
  // Lines through the points, the last excluded; the pen position is not used or changed.
  void Polyline(std::span<const TPoint> points);
  // The closed polygon filled with the brush (even-odd) and outlined with the pen.
  void Polygon(std::span<const TPoint> points);

  // Outline on the pixels Left..Right-1 and Top..Bottom-1 (wide pens grow inwards), brush inside.
  // Without a pen the filled area is one pixel smaller to the right and bottom, as in the original.
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  // As Rectangle, with corners rounded by ellipses of corner_width x corner_height.
  void RoundRect(int left, int top, int right, int bottom, int corner_width, int corner_height);
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  // The part of the ellipse's outline counter-clockwise from the radial through (x3, y3) to the one
  // through (x4, y4).
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // The brush over [Left, Right) x [Top, Bottom); nothing with a clear brush.
  void FillRect(const TRect& rect);
  // A one-pixel frame in the brush colour along the rectangle's inside edges.
  void FrameRect(const TRect& rect);

  // Composites the image (its alpha respected) with its top-left at (x, y).
  void Draw(int x, int y, const Surface& image);
  // Composites the image scaled to `rect` (nearest pixel, as the original's stretching).
  void StretchDraw(const TRect& rect, const Surface& image);
  // Copies pixels (alpha included) from another canvas, scaling source to dest.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& source_rect);

  // Text with the cell's top-left at (x, y), over a brush-filled cell unless the brush is clear; the
  // pen moves to the end of the text.
  void TextOut(int x, int y, const std::string& text);
  // Text at (x, y) clipped to `rect`, which is first filled with the brush unless it is clear.
  void TextRect(const TRect& rect, int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) const { return TextExtent(text).cy; }
  TSize TextExtent(const std::string& text) const;
  // Draws a prepared layout in the font colour (no background).
  void PaintLayout(const TextLayout& layout, int x, int y);

private:
  friend class TCanvasState;

  void RequireSurface() const;
  void PaintPixel(TPoint p, TColor color);  // canvas coordinates, clipped
  void PaintSpans(const std::vector<TSpan>& spans, TColor color);
  void PaintStyledLine(TPoint from, TPoint to);
  void PaintWideLines(std::span<const TPoint> points, bool closed);
  void PaintShape(const TRect& bounds, int corner_width, int corner_height);
  void CompositeScaled(const TRect& dest, const Surface& image, const TRect& image_rect, bool replace);

  Surface* surface_ = nullptr;
  TPoint origin_;
  TRect clip_;  // on the surface
  TFont font_;
  TPen pen_;
  TBrush brush_;
  TPoint pen_pos_;
  int64_t dash_pos_ = 0;  // position in the pen's dash pattern, kept along joined lines
};

// Saves a canvas's origin, clipping, pen position, pen, brush and font, and puts them back when it
// goes out of scope.
class TCanvasState {
public:
  explicit TCanvasState(TCanvas& canvas);
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;
  ~TCanvasState();

private:
  TCanvas& canvas_;
  TPoint origin_;
  TRect clip_;
  TPoint pen_pos_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
};

}  // namespace vcl
