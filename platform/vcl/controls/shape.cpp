/*
 * Draws one of six outlines with a pen and brush that the control owns. Changes to the shape, pen
 * or brush invalidate the control, and Paint then copies both tools to the canvas and draws within
 * ShapeRect.
 */
#include "vcl/controls/shape.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/layout/pen_brush_properties.h"

namespace vcl {

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 65);
  // The callbacks are what make edits through Pen() and Brush() show, since those hand out the
  // objects themselves.
  pen_.OnChange = [this] { Invalidate(); };
  brush_.OnChange = [this] { Invalidate(); };
}

const TComponentClass& TShape::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TShape>("TShape", &TGraphicControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TShape>& TShape::StaticProperties() {
  static const rtl::PropertyTable<TShape> table = [] {
    rtl::PropertyTable<TShape> t("TShape", TControl::StaticProperties());
    t.AddEnum("Shape", {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"},
              &TShape::Shape, &TShape::SetShape)
        .AddObject("Pen", PenProperties(), [](TShape& s) -> TPen& { return s.Pen(); })
        .AddObject("Brush", BrushProperties(), [](TShape& s) -> TBrush& { return s.Brush(); });
    return t;
  }();
  return table;
}

void TShape::SetShape(TShapeType value) {
  if (value == shape_) return;
  shape_ = value;
  Invalidate();
}

namespace {

bool IsEvenSided(TShapeType shape) { return shape == stSquare || shape == stRoundSquare || shape == stCircle; }

}  // namespace

TRect TShape::ShapeRect() const {
  // A wide pen grows inwards from the outline, so the outline is moved in by half the pen.
  int x = pen_.Width() / 2, y = x;
  // Right and bottom bounds are exclusive, hence the added 1. At width 65 with a pen of 5, x is 2
  // and w is 61: the last outline column is 62, and the pen there covers 60 to 64.
  int w = Width() - pen_.Width() + 1, h = Height() - pen_.Width() + 1;
  if (IsEvenSided(shape_)) {
    // In a 100 by 60 control with a pen of 1, the side is 60 and x becomes 20, which centres the
    // square.
    int side = std::min(w, h);
    x += (w - side) / 2;
    y += (h - side) / 2;
    w = h = side;
  }
  return Bounds(x, y, w, h);
}

void TShape::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Pen().Assign(pen_);
  canvas.Brush().Assign(brush_);
  TRect r = ShapeRect();
  // The corner size follows the shorter side, so the rounding stays in proportion as the control
  // is resized.
  int corner = std::min(r.Width(), r.Height()) / 4;
  switch (shape_) {
    case stRectangle:
    case stSquare: canvas.Rectangle(r); break;
    case stRoundRect:
    case stRoundSquare: canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner); break;
    case stEllipse:
    case stCircle: canvas.Ellipse(r); break;
  }
}

}  // namespace vcl
