#pragma once
// TShape: a rectangle, square, rounded rectangle or square, ellipse or circle outlined with its pen and
// filled with its brush. Squares and circles take the smaller side and sit in the middle.

#include <cstdint>

#include "vcl/graphics/brush.h"
#include "vcl/controls/custom_control.h"
#include "vcl/graphics/pen.h"

namespace vcl {

enum TShapeType : uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
  explicit TShape(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TShape>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType value);
  // Changing the pen or the brush repaints the shape.
  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }
  void SetPen(const TPen& pen) { pen_.Assign(pen); }
  TBrush& Brush() { return brush_; }
  const TBrush& Brush() const { return brush_; }
  void SetBrush(const TBrush& brush) { brush_.Assign(brush); }

  // Where the outline is drawn (rectangle bounds as Rectangle, RoundRect and Ellipse take them).
  TRect ShapeRect() const;

protected:
  void Paint() override;

private:
  TShapeType shape_ = stRectangle;
  TPen pen_;
  TBrush brush_;
};

}  // namespace vcl
