// The published properties of TControl and TWinControl, as layout files set them.
#include "vcl/graphics/color_text.h"
#include "vcl/kernel/component_reference.h"
#include "vcl/controls/control.h"
#include "vcl/layout/font_properties.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/controls/win_control.h"

namespace vcl {

const rtl::PropertyTable<TControl>& TControl::StaticProperties() {
  // TWinControl's table, and through it those of its descendants, starts from this one. A builder
  // may ask for the table of a base class but must not ask for that of a derived class: that would
  // re-enter this static while it is still being initialised, which C++ leaves undefined.
  static const rtl::PropertyTable<TControl> table = [] {
    using C = TControl;
    rtl::PropertyTable<C> t("TControl", TComponent::StaticProperties());
    // Anchors travels as a bit mask, converted by Bits and FromBits. Margins, Constraints and Font
    // have a getter and no setter: the getter returns a reference to the control's own object,
    // which is then changed in place through its own table. Color and Cursor are of kind Integer
    // yet pass as text, so that a name can stand for the number. PopupMenu passes as a component
    // name, which FindReference resolves starting from this control.
    t.AddInteger("Left", &C::Left, &C::SetLeft)
        .AddInteger("Top", &C::Top, &C::SetTop)
        .AddInteger("Width", &C::Width, &C::SetWidth)
        .AddInteger("Height", &C::Height, &C::SetHeight)
        .AddInteger("ClientWidth", &C::ClientWidth, &C::SetClientWidth)
        .AddInteger("ClientHeight", &C::ClientHeight, &C::SetClientHeight)
        .AddEnum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}, &C::Align,
                 &C::SetAlign)
        .AddSet(
            "Anchors", {"akLeft", "akTop", "akRight", "akBottom"}, [](const C& c) { return c.Anchors().Bits(); },
            [](C& c, uint32_t bits) { c.SetAnchors(TAnchors::FromBits(bits)); })
        .AddBoolean("AlignWithMargins", &C::AlignWithMargins, &C::SetAlignWithMargins)
        .AddObject("Margins", TMargins::StaticProperties(), [](C& c) -> TMargins& { return c.Margins(); })
        .AddObject("Constraints", TSizeConstraints::StaticProperties(),
                   [](C& c) -> TSizeConstraints& { return c.Constraints(); })
        .AddString("Caption", &C::Caption, &C::SetCaption)
        .AddString("Text", &C::Text, &C::SetText)
        .AddText(
            "Color", rtl::PropertyKind::Integer, [](const C& c) { return ColorToString(c.Color()); },
            [](C& c, std::string_view text) { c.SetColor(StringToColor(text)); })
        .AddBoolean("ParentColor", &C::ParentColor, &C::SetParentColor)
        .AddObject("Font", FontProperties(), [](C& c) -> TFont& { return c.Font(); })
        .AddBoolean("ParentFont", &C::ParentFont, &C::SetParentFont)
        .AddBoolean("Enabled", &C::Enabled, &C::SetEnabled)
        .AddBoolean("Visible", &C::Visible, &C::SetVisible)
        .AddString("Hint", &C::Hint, &C::SetHint)
        .AddBoolean("ShowHint", &C::ShowHint, &C::SetShowHint)
        .AddBoolean("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint)
        .AddText(
            "Cursor", rtl::PropertyKind::Integer, [](const C& c) { return CursorToString(c.Cursor()); },
            [](C& c, std::string_view text) { c.SetCursor(StringToCursor(text)); })
        .AddText(
            "PopupMenu", rtl::PropertyKind::Object, [](const C& c) { return ReferenceName(c.PopupMenu()); },
            [](C& c, std::string_view name) { c.SetPopupMenu(FindReference<TPopupMenu>(c, name, "popup menu")); });
    return t;
  }();
  return table;
}

const rtl::PropertyTable<TWinControl>& TWinControl::StaticProperties() {
  static const rtl::PropertyTable<TWinControl> table = [] {
    using C = TWinControl;
    // TControl's table is an argument here, so it is complete before t exists and before the first
    // property below is added.
    rtl::PropertyTable<C> t("TWinControl", TControl::StaticProperties());
    // Padding uses the same TMargins table as Margins in TControl, and the getter alone decides
    // which of the two objects is changed. A property added to that table therefore appears under
    // both names.
    t.AddInteger("TabOrder", &C::TabOrder, &C::SetTabOrder)
        .AddBoolean("TabStop", &C::TabStop, &C::SetTabStop)
        .AddBoolean("DockSite", &C::DockSite, &C::SetDockSite)
        .AddBoolean("UseDockManager", &C::UseDockManager, &C::SetUseDockManager)
        .AddBoolean("DoubleBuffered", &C::DoubleBuffered, &C::SetDoubleBuffered)
        .AddObject("Padding", TMargins::StaticProperties(), [](C& c) -> TMargins& { return c.Padding(); });
    return t;
  }();
  return table;
}

}  // namespace vcl
