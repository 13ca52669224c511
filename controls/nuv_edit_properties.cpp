// The published properties of the kit's edit, as layout files set them.
#include "controls/nuv_edit.h"
#include "vcl/layout/color_property.h"

namespace controls {

// The table is built by the lambda on the first call and then shared by all edits; the reference
// returned stays good for the rest of the run.
const rtl::PropertyTable<TNuvEdit>& TNuvEdit::StaticProperties() {
  static const rtl::PropertyTable<TNuvEdit> table = [] {
    using E = TNuvEdit;
    // The parent's table is handed in here, so this one adds only what TNuvEdit itself brings.
    rtl::PropertyTable<E> t("TNuvEdit", vcl::TCustomEdit::StaticProperties());
    // The quoted names are the keys that layout files use, so renaming one breaks the layouts that
    // hold it. Reads and writes go through the getters and setters named beside them, not straight
    // to the fields.
    t.AddEnum("InputStyle", InputStyleNames(), &E::InputStyle, &E::SetInputStyle)
        .AddInteger("DecimalLength", &E::DecimalLength, &E::SetDecimalLength)
        .AddFloat("Value", &E::Value, &E::SetValue)
        .AddSet("SideLines", SideLineNames(), &E::SideLines, &E::SetSideLines)
        .AddBoolean("TabOnEnter", &E::TabOnEnter, &E::SetTabOnEnter)
        .AddEnum("CustomedHintType", HintTypeNames(), &E::CustomedHintType, &E::SetCustomedHintType)
        .AddString("CustomedHintText", &E::CustomedHintText, &E::SetCustomedHintText)
        .AddEnum("FixHint", ArrowDirectionNames(), &E::FixHint, &E::SetFixHint)
        .AddString("ExtraTag", &E::ExtraTag, &E::SetExtraTag)
        .AddBoolean("UseSetColor", &E::UseSetColor, &E::SetUseSetColor)
        .AddString("InputHintText", &E::InputHintText, &E::SetInputHintText)
        .AddBoolean("Ctl3D", &E::Ctl3D, &E::SetCtl3D)
        .AddBoolean("ParentCtl3D", &E::ParentCtl3D, &E::SetParentCtl3D)
        .AddEnum("ImeMode", ImeModeNames(), &E::ImeMode, &E::SetImeMode)
        .AddString("ImeName", &E::ImeName, &E::SetImeName)
        .AddBoolean("OEMConvert", &E::OEMConvert, &E::SetOEMConvert);
    // Colours are added through a helper that takes the table as an argument, so they stand
    // outside the chain above.
    vcl::AddColorProperty(t, "BorderColor", &E::BorderColor, &E::SetBorderColor);
    vcl::AddColorProperty(t, "DisableColor", &E::DisableColor, &E::SetDisableColor);
    vcl::AddColorProperty(t, "UnfocusedColor", &E::UnfocusedColor, &E::SetUnfocusedColor);
    return t;
  }();
  return table;
}

}  // namespace controls
