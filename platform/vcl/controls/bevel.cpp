/*
 * Paints a static bevel from pairs of lines in the two button edge colours. The style decides
 * which colour goes first, the shape decides which lines are drawn, and two private helpers do the
 * drawing with whatever pen width and style Paint has set. Both setters store the value and then
 * ask for a repaint, so painting works only from the stored shape, the style and the current size.
 */
#include "vcl/controls/bevel.h"

#include "vcl/graphics/canvas.h"

namespace vcl {

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 50, 50); }

const TComponentClass& TBevel::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TBevel>("TBevel", &TGraphicControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TBevel>& TBevel::StaticProperties() {
  static const rtl::PropertyTable<TBevel> table = [] {
    rtl::PropertyTable<TBevel> t("TBevel", TControl::StaticProperties());
    t.AddEnum("Shape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"},
              &TBevel::Shape, &TBevel::SetShape)
        .AddEnum("Style", {"bsLowered", "bsRaised"}, &TBevel::Style, &TBevel::SetStyle);
    return t;
  }();
  return table;
}

void TBevel::SetShape(TBevelShape value) {
  // An unchanged value returns early, so setting the same shape again costs no repaint.
  if (value == shape_) return;
  shape_ = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (value == style_) return;
  style_ = value;
  Invalidate();
}

void TBevel::PaintBevelRect(const TRect& r, TColor light, TColor dark) {
  TCanvas& canvas = *Canvas();
  canvas.Pen().SetColor(light);
  // The two open paths share the bottom left and top right corners. The corners are inclusive, so
  // callers pass Right and Bottom as the last pixel to paint, not one past it.
  const TPoint topLeft[] = {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}};
  canvas.Polyline(topLeft);
  canvas.Pen().SetColor(dark);
  const TPoint bottomRight[] = {{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
  canvas.Polyline(bottomRight);
}

void TBevel::PaintLine(TColor color, TPoint from, TPoint to) {
  Canvas()->Pen().SetColor(color);
  Canvas()->MoveTo(from.X, from.Y);
  Canvas()->LineTo(to.X, to.Y);
}

void TBevel::Paint() {
  // The helpers set only the pen's colour, so its width and style must be fixed here before any of
  // them runs.
  Canvas()->Pen().SetWidth(1);
  Canvas()->Pen().SetStyle(TPenStyle::psSolid);
  // For a lowered bevel, light holds the shadow colour and dark the highlight, so the top and left
  // edges come out darker and the area looks sunken.
  TColor light = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor dark = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  int w = Width(), h = Height();
  switch (shape_) {
    case bsBox: PaintBevelRect({0, 0, w - 1, h - 1}, light, dark); break;
    case bsFrame:
      // Two offset outlines, one in each colour, make an etched groove (or ridge).
      PaintBevelRect({1, 1, w - 1, h - 1}, dark, dark);
      // This outline must come second, because it wins where the two cross. At 50 by 50 the first
      // spans 1 to 49 and this one 0 to 48.
      PaintBevelRect({0, 0, w - 2, h - 2}, light, light);
      break;
    case bsTopLine:
      // The end is w, one past the last column, because a Windows LineTo leaves out its end point;
      // ending at w - 1 would leave a gap.
      PaintLine(light, {0, 0}, {w, 0});
      PaintLine(dark, {0, 1}, {w, 1});
      break;
    case bsBottomLine:
      // The pair takes the last two rows: with a height of 50, row 48 gets light and row 49 gets
      // dark.
      PaintLine(light, {0, h - 2}, {w, h - 2});
      PaintLine(dark, {0, h - 1}, {w, h - 1});
      break;
    case bsLeftLine:
      PaintLine(light, {0, 0}, {0, h});
      PaintLine(dark, {1, 0}, {1, h});
      break;
    case bsRightLine:
      PaintLine(light, {w - 2, 0}, {w - 2, h});
      PaintLine(dark, {w - 1, 0}, {w - 1, h});
      break;
    case bsSpacer: break;
  }
}

}  // namespace vcl
