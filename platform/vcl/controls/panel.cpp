/*
 * Draws a panel's nested frames, fills the area left inside them and writes the caption there.
 * FrameWidth adds up the same layers that PaintFrame draws, and AdjustClientRect insets the
 * children by that sum, so the two must change together. The setters here ignore an unchanged
 * value; those that alter a frame realign and repaint through FrameChanged, while the caption's
 * setters only repaint.
 */
#include "vcl/controls/panel.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"

namespace vcl {

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  // csOpaque fits because PaintFrame covers the whole client area.
  SetControlStyle(ControlStyle().Include(csOpaque).Include(csSetCaption));
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);  // also stops following the parent's colour
}

const TComponentClass& TCustomPanel::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TCustomPanel>("TCustomPanel", &TCustomControl::StaticClass());
  return cls;
}

const TComponentClass& TPanel::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TPanel>("TPanel", &TCustomPanel::StaticClass());
  return cls;
}

const rtl::PropertyTable<TCustomPanel>& TCustomPanel::StaticProperties() {
  static const rtl::PropertyTable<TCustomPanel> table = [] {
    using P = TCustomPanel;
    rtl::PropertyTable<P> t("TCustomPanel", TWinControl::StaticProperties());
    t.AddEnum("BevelOuter", BevelCutNames(), &P::BevelOuter, &P::SetBevelOuter)
        .AddEnum("BevelInner", BevelCutNames(), &P::BevelInner, &P::SetBevelInner)
        .AddInteger("BevelWidth", &P::BevelWidth, &P::SetBevelWidth)
        .AddInteger("BorderWidth", &P::BorderWidth, &P::SetBorderWidth)
        .AddEnum("BorderStyle", {"bsNone", "bsSingle"}, &P::BorderStyle, &P::SetBorderStyle)
        .AddEnum("Alignment", AlignmentNames(), &P::Alignment, &P::SetAlignment)
        .AddEnum("VerticalAlignment", VerticalAlignmentNames(), &P::VerticalAlignment, &P::SetVerticalAlignment)
        .AddBoolean("ShowCaption", &P::ShowCaption, &P::SetShowCaption)
        .AddBoolean("ParentBackground", &P::ParentBackground, &P::SetParentBackground)
        .AddBoolean("FullRepaint", &P::FullRepaint, &P::SetFullRepaint);
    return t;
  }();
  return table;
}

// bevel refers to the field itself, so one method serves both bevel setters.
void TCustomPanel::ChangeFrame(TBevelCut& bevel, TBevelCut value) {
  if (bevel == value) return;
  bevel = value;
  FrameChanged();
}

void TCustomPanel::SetBevelWidth(int value) {
  // Clamped before the comparison, so setting 0 on a panel of width 1 changes nothing.
  value = std::max(1, value);
  if (value == bevelWidth_) return;
  bevelWidth_ = value;
  FrameChanged();
}

void TCustomPanel::SetBorderWidth(int value) {
  value = std::max(0, value);
  if (value == borderWidth_) return;
  borderWidth_ = value;
  FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  // The type is the form's own enumeration, which has styles a panel does not draw.
  if (value != bsNone && value != bsSingle) throw EInvalidOperation("A panel's border style is bsNone or bsSingle");
  if (value == borderStyle_) return;
  borderStyle_ = value;
  FrameChanged();
}

// The frames take space from the children, so they are aligned again.
void TCustomPanel::FrameChanged() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment value) {
  if (value == verticalAlignment_) return;
  verticalAlignment_ = value;
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool value) {
  if (value == showCaption_) return;
  showCaption_ = value;
  Invalidate();
}

// Both bevels share bevelWidth_. A single border, a raised outer bevel of 2, no inner bevel and a
// border width of 3 give 3 + 1 + 2 = 6.
int TCustomPanel::FrameWidth() const {
  int width = borderWidth_ + (borderStyle_ == bsSingle ? 1 : 0);
  if (bevelOuter_ != bvNone) width += bevelWidth_;
  if (bevelInner_ != bvNone) width += bevelWidth_;
  return width;
}

TRect TCustomPanel::InnerRect() const {
  int frame = FrameWidth();
  return ClientRect().Inflate(-frame, -frame);
}

void TCustomPanel::AdjustClientRect(TRect& rect) const {
  TCustomControl::AdjustClientRect(rect);
  int frame = FrameWidth();
  rect = rect.Inflate(-frame, -frame);
}

void TCustomPanel::Paint() {
  TRect rect = ClientRect();
  // PaintFrame narrows rect by reference, so it must run before the caption is placed.
  PaintFrame(rect);
  PaintCaption(rect);
}

void TCustomPanel::PaintFrame(TRect& rect) {
  TCanvas& canvas = *Canvas();
  // Each call draws at the edge of rect and shrinks it by its thickness, so the order of calls is
  // the order of the frames from the outside in.
  if (borderStyle_ == bsSingle) Frame3D(canvas, rect, clWindowFrame, clWindowFrame, 1);
  DrawBevel(canvas, rect, bevelOuter_, bevelWidth_, Color());
  // The same colour on both sides makes a flat band rather than a bevel.
  Frame3D(canvas, rect, Color(), Color(), borderWidth_);
  DrawBevel(canvas, rect, bevelInner_, bevelWidth_, Color());
  canvas.Brush().SetColor(Color());
  canvas.FillRect(rect);
}

void TCustomPanel::PaintCaption(TRect rect) {
  if (!showCaption_ || Caption().empty()) return;
  TCanvas& canvas = *Canvas();
  // A clear brush lets the fill show behind the letters.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().Assign(Font());
  DrawText(canvas, Caption(), rect,
           DT_SINGLELINE | AlignmentFlags(alignment_) | VerticalAlignmentFlags(verticalAlignment_));
}

}  // namespace vcl
