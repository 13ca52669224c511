/*
 * Gives the check box its drawn look: a bordered square holding a tick or a filled rectangle,
 * coloured by state. Setting the hook's colour or style redraws at once, and PaintDrawnMark then
 * reads both. Keyboard and mouse messages are dropped in WndProc while the box is disabled, before
 * the inherited handling sees them.
 */
#include "controls/nuv_check_box.h"

#include "controls/nuv_mark_properties.h"
#include "controls/nuv_public.h"
#include "vcl/graphics/canvas.h"
#include "win/messages.h"

namespace controls {

std::vector<std::string> HookStyleNames() { return {"HS_Hook", "HS_Rectangle"}; }

TNuvCheckBox::TNuvCheckBox(vcl::TComponent* owner) : TNuvMarkControl<vcl::TCustomCheckBox>(owner) {
  ApplyNuvFont(Font());
  // Keeps the parent's font from replacing the one just applied.
  SetParentFont(false);
  LoadDefaultGlyphs("MulSelect1", "MulSelect2");
}

const vcl::TComponentClass& TNuvCheckBox::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TNuvCheckBox>("TNuvCheckBox", &vcl::TCustomCheckBox::StaticClass());
  return cls;
}

const rtl::PropertyTable<TNuvCheckBox>& TNuvCheckBox::StaticProperties() {
  static const rtl::PropertyTable<TNuvCheckBox> table = [] {
    using E = TNuvCheckBox;
    rtl::PropertyTable<E> t("TNuvCheckBox", vcl::TCustomCheckBox::StaticProperties());
    AddMarkProperties(t);
    vcl::AddColorProperty(t, "HookColor", &E::HookColor, &E::SetHookColor);
    t.AddEnum("HookStyle", HookStyleNames(), &E::HookStyle, &E::SetHookStyle);
    return t;
  }();
  return table;
}

void TNuvCheckBox::SetHookColor(vcl::TColor color) {
  hookColor_ = color;
  Redraw();
}

void TNuvCheckBox::SetHookStyle(THookStyle style) {
  hookStyle_ = style;
  Redraw();
}

// While disabled the box takes neither keys nor the mouse.
void TNuvCheckBox::WndProc(vcl::TMessage& message) {
  bool input = (message.Msg >= win::WM_KEYFIRST && message.Msg <= win::WM_KEYLAST) ||
               (message.Msg >= win::WM_MOUSEFIRST && message.Msg <= win::WM_MOUSELAST);
  // Other messages, painting among them, still pass through while disabled.
  if (input && !Enabled()) return;
  TNuvMarkControl<vcl::TCustomCheckBox>::WndProc(message);
}

void TNuvCheckBox::PaintDrawnMark(vcl::TCanvas& canvas, const vcl::TRect& square) {
  TMarkColors colors = StateColors();
  bool grayed = State() == vcl::cbGrayed;
  if (grayed) colors = {vcl::clBtnShadow, vcl::clSilver};
  // Comes after the grayed colours, so a disabled grayed box keeps the silver inside but takes the
  // disabled border.
  if (!IsEnabled()) colors.border = DisabledColor();
  canvas.Pen().SetColor(colors.border);
  canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(colors.inner);
  canvas.Rectangle(square);
  // An unchecked box ends as the bare square; a grayed one goes on to get a mark.
  if (!Checked() && !grayed) return;
  vcl::TColor mark = hookColor_;
  // Disabled wins over grayed, and grayed turns the tick gray only while the box is not held.
  if (!IsEnabled()) {
    mark = DisabledColor();
  } else if (!Held() && grayed) {
    mark = vcl::clGray;
  }
  // A square from 0 to 13 gives a rectangle mark from 2 to 11; the tick is inset once more, to 3
  // to 10.
  vcl::TRect box = square.Inflate(-2, -2);
  if (hookStyle_ == HS_Rectangle) {
    canvas.Brush().SetColor(hookColor_);
    canvas.FillRect(box);
    return;
  }
  PaintHook(canvas, box.Inflate(-1, -1), mark);
}

// A two-pixel tick: from the left edge at half height down to the bottom at half width, then up to the
// top-right corner.
void TNuvCheckBox::PaintHook(vcl::TCanvas& canvas, const vcl::TRect& box, vcl::TColor color) {
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(1);
  int midY = box.Top + box.Height() / 2;
  int midX = box.Left + box.Width() / 2;
  // The same line is drawn twice, one pixel apart, for the thickness. In a box from 3 to 10 the
  // first pass runs 3,6 to 6,8 to 10,2 and the second 3,7 to 6,9 to 10,3.
  for (int dy = 0; dy < 2; ++dy) {
    const vcl::TPoint points[] = {{box.Left, midY + dy}, {midX, box.Bottom - 2 + dy}, {box.Right, box.Top - 1 + dy}};
    canvas.Polyline(points);
  }
}

}  // namespace controls
