#pragma once
// TBevel: an etched box, frame or line drawn in the button colours; a spacer draws nothing.

#include <cstdint>

#include "vcl/controls/custom_control.h"

namespace vcl {

enum TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : uint8_t { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
  explicit TBevel(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TBevel>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle value);

protected:
  void Paint() override;

private:
  // The outline of rect's corners inclusive: light over the top and left, dark over the right and bottom.
  void PaintBevelRect(const TRect& rect, TColor light, TColor dark);
  void PaintLine(TColor color, TPoint from, TPoint to);

  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

}  // namespace vcl
