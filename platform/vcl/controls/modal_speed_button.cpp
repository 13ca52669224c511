/*
 * Paints a push button from its current state and publishes its colours and style as properties on
 * top of those of TButton. WndProc keeps the hover flag, FaceNow turns the enabled, pressed and
 * hover states into one face colour, and PaintControl builds the picture in layers: face, frame,
 * edge, caption. The layers share one rectangle that shrinks when a frame is drawn, so their order
 * matters.
 */
#include "vcl/controls/modal_speed_button.h"

#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"
#include "vcl/layout/color_property.h"
#include "vcl/graphics/draw_text.h"

namespace vcl {

TModalSpeedButton::TModalSpeedButton(TComponent* owner) : TButton(owner) { SetTabStop(true); }

const TComponentClass& TModalSpeedButton::StaticClass() {
  // Built on the first call, so the parent class is ready whatever order the program's static
  // objects are initialised in.
  static const TComponentClass cls =
      MakeComponentClass<TModalSpeedButton>("TModalSpeedButton", &TButton::StaticClass());
  return cls;
}

const std::vector<std::string>& TModalSpeedButton::StyleNames() {
  // The order must follow TModalButtonStyle, although the prefixes differ: index 1, "bsEncarta",
  // stands for mbsEncarta.
  static const std::vector<std::string> names{"bsNormal", "bsEncarta", "bsModern"};
  return names;
}

const rtl::PropertyTable<TModalSpeedButton>& TModalSpeedButton::StaticProperties() {
  static const rtl::PropertyTable<TModalSpeedButton> table = [] {
    using B = TModalSpeedButton;
    rtl::PropertyTable<B> t("TModalSpeedButton", TButton::StaticProperties());
    t.AddEnum("ButtonKind", ModalButtonKindNames(), &B::ButtonKind, &B::SetButtonKind);
    AddColorProperty(t, "ColorWhenDown", &B::ColorWhenDown, &B::SetColorWhenDown);
    AddColorProperty(t, "HotTrackColor", &B::HotTrackColor, &B::SetHotTrackColor);
    AddColorProperty(t, "LightColor", &B::LightColor, &B::SetLightColor);
    AddColorProperty(t, "ShadowColor", &B::ShadowColor, &B::SetShadowColor);
    AddColorProperty(t, "DisableFontColor", &B::DisableFontColor, &B::SetDisableFontColor);
    AddColorProperty(t, "BorderFocusColor", &B::BorderFocusColor, &B::SetBorderFocusColor);
    t.AddBoolean("HasBorder", &B::HasBorder, &B::SetHasBorder)
        .AddBoolean("Flat", &B::Flat, &B::SetFlat)
        .AddEnum("Style", StyleNames(), &B::Style, &B::SetStyle);
    return t;
  }();
  return table;
}

void TModalSpeedButton::SetButtonKind(TModalButtonKind kind) { ChangeField(*this, kind_, kind); }
void TModalSpeedButton::SetColorWhenDown(TColor color) { ChangeField(*this, colorWhenDown_, color); }
void TModalSpeedButton::SetHotTrackColor(TColor color) { ChangeField(*this, hotTrackColor_, color); }
void TModalSpeedButton::SetLightColor(TColor color) { ChangeField(*this, lightColor_, color); }
void TModalSpeedButton::SetShadowColor(TColor color) { ChangeField(*this, shadowColor_, color); }
void TModalSpeedButton::SetDisableFontColor(TColor color) { ChangeField(*this, disableFontColor_, color); }
void TModalSpeedButton::SetBorderFocusColor(TColor color) { ChangeField(*this, borderFocusColor_, color); }
void TModalSpeedButton::SetHasBorder(bool value) { ChangeField(*this, hasBorder_, value); }
void TModalSpeedButton::SetFlat(bool value) { ChangeField(*this, flat_, value); }
void TModalSpeedButton::SetStyle(TModalButtonStyle style) { ChangeField(*this, style_, style); }

TColor TModalSpeedButton::FaceNow() const {
  // The order of the tests sets the priority: a disabled button shows its plain colour whatever
  // the mouse does, and pressed wins over hovered, since both usually hold during a click.
  if (!IsEnabled()) return Color();
  if (Pressed()) return colorWhenDown_;
  return hovered_ ? hotTrackColor_ : Color();
}

void TModalSpeedButton::WndProc(TMessage& message) {
  if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) {
    // Entering a disabled button does not mark it as hovered, while leaving clears the flag in
    // either state. The message still goes on to TButton below.
    hovered_ = message.Msg == CM_MOUSEENTER && Enabled();
    Invalidate();
  }
  TButton::WndProc(message);
}

void TModalSpeedButton::PaintEdge(TCanvas& canvas, const TRect& r, bool down) const {
  // Swapping the two colours is all that makes the edge look sunken.
  const TColor topLeft = down ? shadowColor_ : lightColor_;
  const TColor bottomRight = down ? lightColor_ : shadowColor_;
  canvas.Brush().SetColor(topLeft);
  canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
  canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
  // Drawn second, so this colour takes the top right and bottom left corner pixels that both pairs
  // of strips cover. Right and Bottom lie just outside the rectangle, hence the - 1.
  canvas.Brush().SetColor(bottomRight);
  canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
}

void TModalSpeedButton::PaintControl(TCanvas& canvas) {
  TRect r = ClientRect();
  const bool down = Pressed() && IsEnabled();
  // Set on each paint because this method leaves the brush clear at its end, and a clear brush
  // would not fill the face.
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(FaceNow());
  canvas.FillRect(r);
  if (Focused() || hasBorder_) {
    // Focus wins over the ordinary border, and a focused button is framed even without HasBorder.
    // The edge then moves inside the frame: an 80 by 24 client area leaves 1, 1, 79, 23.
    canvas.Brush().SetColor(Focused() ? borderFocusColor_ : shadowColor_);
    canvas.FrameRect(r);
    r = r.Inflate(-1, -1);
  }
  if (!flat_) PaintEdge(canvas, r, down);

  // Bold and the disabled colour are put on the canvas's copy, so the control's own Font keeps its
  // values. The copy has to come first, or it would overwrite them.
  canvas.Font().Assign(Font());
  if (down && style_ == mbsEncarta) {
    TFontStyles bold = canvas.Font().Style();
    bold.Include(TFontStyle::fsBold);
    canvas.Font().SetStyle(bold);
  }
  canvas.Font().SetColor(IsEnabled() ? Font().Color() : disableFontColor_);
  // A clear brush lets the face show through behind the letters.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // The caption moves one pixel down and right together with the sunken edge; a flat button has no
  // edge and keeps its caption still.
  TRect text = down && !flat_ ? r.Offset(1, 1) : r;
  DrawText(canvas, Caption(), text, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace vcl
