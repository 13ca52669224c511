// The published properties of the kit's speed button, as layout files set them.
#include "controls/nuv_speed_button.h"
#include "vcl/layout/color_property.h"

namespace controls {

// Built once, on the first call, by a lambda whose result initialises the static; later calls
// return the same table. It extends the table of TWinControl, and Properties() binds it to one
// button.
const rtl::PropertyTable<TNuvSpeedButton>& TNuvSpeedButton::StaticProperties() {
  static const rtl::PropertyTable<TNuvSpeedButton> table = [] {
    using C = TNuvSpeedButton;
    rtl::PropertyTable<C> t("TNuvSpeedButton", vcl::TWinControl::StaticProperties());
    // Values go through the public setters with their side effects, so the order in which they are
    // set counts: a ColorStyle other than lcsCustom overwrites Flat and Style, and setting Flat
    // after SkinIndex turns SkinIndex() to -1. GlyphNew and GlyphArrow have no setter and are
    // reached by reference; their OnChange repaints.
    t.AddEnum("ButtonKind", ModalButtonKindNames(), &C::ButtonKind, &C::SetButtonKind)
        .AddEnum("ButtonSize", SpeedButtonSizeNames(), &C::ButtonSize, &C::SetButtonSize)
        .AddEnum("Alignment", vcl::AlignmentNames(), &C::Alignment, &C::SetAlignment)
        .AddEnum("Layout", SpeedButtonLayoutNames(), &C::Layout, &C::SetLayout)
        .AddEnum("Style", SpeedButtonStyleNames(), &C::Style, &C::SetStyle)
        .AddInteger("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs)
        .AddObject("GlyphNew", vcl::TPicture::StaticProperties(), [](C& c) -> vcl::TPicture& { return c.GlyphNew(); })
        .AddObject("GlyphArrow", vcl::TPicture::StaticProperties(),
                   [](C& c) -> vcl::TPicture& { return c.GlyphArrow(); })
        .AddBoolean("Down", &C::Down, &C::SetDown)
        .AddBoolean("AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp)
        .AddInteger("GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
        .AddBoolean("Transparent", &C::Transparent, &C::SetTransparent)
        .AddEnum("ColorStyle", ModalColorStyleNames(), &C::ColorStyle, &C::SetColorStyle)
        .AddBoolean("Flat", &C::Flat, &C::SetFlat)
        .AddBoolean("HasBorder", &C::HasBorder, &C::SetHasBorder)
        .AddBoolean("BoldFocusBorder", &C::BoldFocusBorder, &C::SetBoldFocusBorder)
        .AddInteger("SkinIndex", &C::SkinIndex, &C::SetSkinIndex)
        .AddString("ExtraTag", &C::ExtraTag, &C::SetExtraTag)
        .AddBoolean("Default", &C::Default, &C::SetDefault)
        .AddBoolean("Cancel", &C::Cancel, &C::SetCancel);
    // The colour setters end a skin as well: a SkinIndex of 3 followed by a LightColor keeps the
    // skin's other colours but reads back as -1. They are added by a free function that takes the
    // table, so they stand outside the chain above.
    vcl::AddColorProperty(t, "ColorWhenDown", &C::ColorWhenDown, &C::SetColorWhenDown);
    vcl::AddColorProperty(t, "HotTrackColor", &C::HotTrackColor, &C::SetHotTrackColor);
    vcl::AddColorProperty(t, "LightColor", &C::LightColor, &C::SetLightColor);
    vcl::AddColorProperty(t, "ShadowColor", &C::ShadowColor, &C::SetShadowColor);
    vcl::AddColorProperty(t, "DisableFontColor", &C::DisableFontColor, &C::SetDisableFontColor);
    vcl::AddColorProperty(t, "BorderFocusColor", &C::BorderFocusColor, &C::SetBorderFocusColor);
    return t;
  }();
  return table;
}

}  // namespace controls
