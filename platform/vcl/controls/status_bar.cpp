/*
 * Paints the bar either as one simple text or as a row of panels, and repaints it when its
 * contents change. Paint walks the panels, takes each one's place from PanelRect and hands it to
 * PaintPanel or, for an owner-drawn panel, to OnDrawPanel. Positions are not stored but summed
 * from the widths on each call, so a changed width moves the panels after it at the next paint.
 */
#include "vcl/controls/status_bar.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/graphics/frame_3d.h"

namespace vcl {

namespace {

constexpr int kPanelTextInset = 2;  // between a panel's frame and its text

}  // namespace

const rtl::PropertyTable<TStatusPanel>& TStatusPanel::StaticProperties() {
  static const rtl::PropertyTable<TStatusPanel> table = [] {
    using P = TStatusPanel;
    rtl::PropertyTable<P> t("TStatusPanel", TPersistent::StaticProperties());
    t.AddString("Text", &P::Text, &P::SetText)
        .AddInteger("Width", &P::Width, &P::SetWidth)
        .AddEnum("Alignment", AlignmentNames(), &P::Alignment, &P::SetAlignment)
        .AddEnum("Bevel", {"pbNone", "pbLowered", "pbRaised"}, &P::Bevel, &P::SetBevel)
        .AddEnum("Style", {"psText", "psOwnerDraw"}, &P::Style, &P::SetStyle);
    return t;
  }();
  return table;
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
  SetColor(clBtnFace);
  // Changes made through Panels() bypass the bar's own setters, so this callback is what gets them
  // repainted.
  panels_.OnChange = [this] { Invalidate(); };
}

const TComponentClass& TStatusBar::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TStatusBar>("TStatusBar", &TCustomControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TStatusBar>& TStatusBar::StaticProperties() {
  static const rtl::PropertyTable<TStatusBar> table = [] {
    using S = TStatusBar;
    rtl::PropertyTable<S> t("TStatusBar", TWinControl::StaticProperties());
    t.AddBoolean("SimplePanel", &S::SimplePanel, &S::SetSimplePanel)
        .AddString("SimpleText", &S::SimpleText, &S::SetSimpleText)
        .AddBoolean("SizeGrip", &S::SizeGrip, &S::SetSizeGrip);
    return t;
  }();
  return table;
}

void TStatusBar::SetSimplePanel(bool value) {
  if (value == simplePanel_) return;
  simplePanel_ = value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& value) {
  if (value == simpleText_) return;
  simpleText_ = value;
  Invalidate();
}

void TStatusBar::SetSizeGrip(bool value) {
  if (value == sizeGrip_) return;
  sizeGrip_ = value;
  Invalidate();
}

TRect TStatusBar::PanelRect(int index) const {
  // Called for its range check alone: an index past the end throws rtl::EOutOfRange before
  // anything is computed.
  panels_.Items(index);
  int left = 0;
  for (int i = 0; i < index; ++i) left += panels_.Items(i).Width();
  // The last panel ignores its own Width. If the earlier ones already pass the client edge, say
  // left = 200 in a bar 150 wide, the max below gives an empty rectangle at 200 instead of a
  // reversed one.
  int right = index == panels_.Count() - 1 ? ClientWidth() : left + panels_.Items(index).Width();
  return {left, 0, std::max(left, right), ClientHeight()};
}

void TStatusBar::PaintPanel(const TRect& rect, const std::string& text, TAlignment alignment,
                            TStatusPanelBevel bevel) {
  TCanvas& canvas = *Canvas();
  TRect inside = rect;
  // The two bevels differ just in the order of the colours: shadow at the top left looks sunken,
  // highlight there looks raised.
  if (bevel == pbLowered) Frame3D(canvas, inside, clBtnShadow, clBtnHighlight, 1);
  if (bevel == pbRaised) Frame3D(canvas, inside, clBtnHighlight, clBtnShadow, 1);
  inside = inside.Inflate(-kPanelTextInset, 0);
  // A clear brush keeps DrawText from filling a box behind the letters.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().Assign(Font());
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand as it is
  // instead of underlining the next letter.
  DrawText(canvas, text, inside, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignmentFlags(alignment));
}

void TStatusBar::Paint() {
  if (simplePanel_) {
    PaintPanel(ClientRect(), simpleText_, taLeftJustify, pbNone);
    return;
  }
  for (int i = 0; i < panels_.Count(); ++i) {
    TStatusPanel& panel = panels_.Items(i);
    TRect rect = PanelRect(i);
    if (panel.Style() == psOwnerDraw) {
      // An owner-drawn panel gets no frame or text here, and without a handler it stays blank.
      if (OnDrawPanel) OnDrawPanel(this, &panel, rect);
      continue;
    }
    PaintPanel(rect, panel.Text(), panel.Alignment(), panel.Bevel());
  }
}

}  // namespace vcl
