// The published properties of the kit's combo box, as layout files set them.
#include "controls/nuv_combo_box.h"
#include "vcl/layout/color_property.h"
#include "vcl/layout/layout_strings.h"

namespace controls {

// Built once, on the first call, and shared by every combo box; Properties binds it to a single
// instance.
const rtl::PropertyTable<TNuvComboBox>& TNuvComboBox::StaticProperties() {
  static const rtl::PropertyTable<TNuvComboBox> table = [] {
    using E = TNuvComboBox;
    // Starts from the inherited table, so the base class's properties stay available beside those
    // added here.
    rtl::PropertyTable<E> t("TNuvComboBox", vcl::TCustomComboBox::StaticProperties());
    // The quoted names are what layouts refer to, so renaming one, odd spelling included, would
    // stop existing layouts from setting it. For the enums, the name lists must follow the order
    // of the enum values: "htErr" stands second and htErr is 1.
    t.AddBoolean("ShowRelateItems", &E::ShowRelateItems, &E::SetShowRelateItems)
        .AddString("ItemsHeaderWord", &E::ItemsHeaderWord, &E::SetItemsHeaderWord)
        .AddString("RelateItemsHeaderWord", &E::RelateItemsHeaderWord, &E::SetRelateItemsHeaderWord)
        .AddBoolean("ActiveHintWhenHidden", &E::ActiveHintWhenHidden, &E::SetActiveHintWhenHidden)
        .AddBoolean("AutoCalDropArrayWidth", &E::AutoCalDropArrayWidth, &E::SetAutoCalDropArrayWidth)
        .AddBoolean("TabOnEnter", &E::TabOnEnter, &E::SetTabOnEnter)
        .AddEnum("CustomedHintType", HintTypeNames(), &E::CustomedHintType, &E::SetCustomedHintType)
        .AddString("CustomedHintText", &E::CustomedHintText, &E::SetCustomedHintText)
        .AddEnum("FixHint", ArrowDirectionNames(), &E::FixHint, &E::SetFixHint)
        .AddString("ExtraTag", &E::ExtraTag, &E::SetExtraTag);
    // This colour is the background of the clipped-entry hint. The six below go through
    // StoreColor, which repaints outside the designer.
    vcl::AddColorProperty(t, "HintBackGroundColor", &E::HintBackGroundColor, &E::SetHintBackGroundColor);
    vcl::AddColorProperty(t, "SelectButtonColor", &E::SelectButtonColor, &E::SetSelectButtonColor);
    vcl::AddColorProperty(t, "SelectBorderColor", &E::SelectBorderColor, &E::SetSelectBorderColor);
    vcl::AddColorProperty(t, "UnSelectButtonColor", &E::UnSelectButtonColor, &E::SetUnSelectButtonColor);
    vcl::AddColorProperty(t, "UnSelectBorderColor", &E::UnSelectBorderColor, &E::SetUnSelectBorderColor);
    vcl::AddColorProperty(t, "DisableColor", &E::DisableColor, &E::SetDisableColor);
    vcl::AddColorProperty(t, "OutBackGroudColor", &E::OutBackGroudColor, &E::SetOutBackGroudColor);
    return t;
  }();
  return table;
}

// "RelateItems.Strings" in a layout.
bool TNuvComboBox::ReadLayoutProperty(std::string_view path, const vcl::LayoutValue& value) {
  // The base class is asked only if the path was not taken as RelateItems; the codes go straight
  // into relateItems_, without SetRelateItems.
  return vcl::ReadLayoutStrings(path, "RelateItems", value, relateItems_) ||
         vcl::TCustomComboBox::ReadLayoutProperty(path, value);
}

}  // namespace controls
