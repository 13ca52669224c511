/*
 * Describes the panel's published properties in one table of names, getters and setters, on top of
 * those of TWinControl. Plain values bind straight to the panel's own methods. The frame
 * controller goes through ControllerName and SetControllerByName, which turn the link into a
 * component name and back, and the colours go through AddColorProperty.
 */
#include "controls/brel_panel.h"
#include "controls/frame_controller.h"
#include "vcl/layout/color_property.h"

namespace controls {

namespace {

// A panel without a controller yields an empty name, which SetControllerByName reads back as no
// controller.
std::string ControllerName(const TBrelCustomPanel& panel) {
  return panel.FrameController() ? panel.FrameController()->Name() : "";
}

// A controller is named in the layout; it is looked up among the components of the panel's owner.
void SetControllerByName(TBrelCustomPanel& panel, std::string_view name) {
  if (name.empty()) {
    panel.SetFrameController(nullptr);
    return;
  }
  // The controller must already exist under the same owner when the name is set. A panel without
  // an owner, an unknown name and a component of another class all end as null here and raise the
  // error before the panel's present controller is touched.
  vcl::TComponent* owner = panel.Owner();
  auto* controller = owner ? dynamic_cast<TBrelFrameController*>(owner->FindComponent(name)) : nullptr;
  if (!controller) throw vcl::EInvalidOperation("No frame controller named " + std::string(name));
  panel.SetFrameController(controller);
}

}  // namespace

const rtl::PropertyTable<TBrelCustomPanel>& TBrelCustomPanel::StaticProperties() {
  // The lambda builds the table on the first call, and all panels share it afterwards; an entry
  // gets the panel it works on as an argument.
  static const rtl::PropertyTable<TBrelCustomPanel> table = [] {
    using P = TBrelCustomPanel;
    rtl::PropertyTable<P> t("TBrelCustomPanel", vcl::TWinControl::StaticProperties());
    // The name lists carry no values, so a name stands for the enumerator or set bit at its
    // position, and the order must match the enum. BackgroundPicture has no setter: its own
    // properties are reached through the reference. FrameController is read and written as a name
    // but marked as an object, and DragCursor is marked as an integer while it passes through the
    // cursor's text form.
    t.AddEnum("Alignment", vcl::AlignmentNames(), &P::Alignment, &P::SetAlignment)
        .AddEnum("AlignmentVertical", {"avTop", "avCenter", "avBottom"}, &P::AlignmentVertical,
                 &P::SetAlignmentVertical)
        .AddInteger("BevelWidth", &P::BevelWidth, &P::SetBevelWidth)
        .AddInteger("BorderWidth", &P::BorderWidth, &P::SetBorderWidth)
        .AddObject("BackgroundPicture", vcl::TPicture::StaticProperties(),
                   [](P& p) -> vcl::TPicture& { return p.BackgroundPicture(); })
        .AddSet("BackgroundOptions", {"poStretch"}, &P::BackgroundOptions, &P::SetBackgroundOptions)
        .AddEnum("BorderInner", FrameStyleNames(), &P::BorderInner, &P::SetBorderInner)
        .AddEnum("BorderOuter", FrameStyleNames(), &P::BorderOuter, &P::SetBorderOuter)
        .AddSet("BorderSides", SideNames(), &P::BorderSides, &P::SetBorderSides)
        .AddInteger("FlatColorAdjustment", &P::FlatColorAdjustment, &P::SetFlatColorAdjustment)
        .AddText("FrameController", rtl::PropertyKind::Object, &ControllerName, &SetControllerByName)
        .AddBoolean("FullRepaint", &P::FullRepaint, &P::SetFullRepaint)
        .AddEnum("GradientDirection", GradientDirectionNames(), &P::GradientDirection, &P::SetGradientDirection)
        .AddEnum("GridStyle", {"gsDots", "gsDottedLines", "gsSolidLines"}, &P::GridStyle, &P::SetGridStyle)
        .AddInteger("GridXSize", &P::GridXSize, &P::SetGridXSize)
        .AddInteger("GridYSize", &P::GridYSize, &P::SetGridYSize)
        .AddBoolean("Locked", &P::Locked, &P::SetLocked)
        .AddBoolean("ShowDockClientCaptions", &P::ShowDockClientCaptions, &P::SetShowDockClientCaptions)
        .AddBoolean("ShowGrid", &P::ShowGrid, &P::SetShowGrid)
        .AddBoolean("ThemeAware", &P::ThemeAware, &P::SetThemeAware)
        .AddBoolean("Transparent", &P::Transparent, &P::SetTransparent)
        .AddBoolean("UseGradients", &P::UseGradients, &P::SetUseGradients)
        .AddBoolean("AutoSize", &P::AutoSize, &P::SetAutoSize)
        .AddEnum("BiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"},
                 &P::BiDiMode, &P::SetBiDiMode)
        .AddText(
            "DragCursor", rtl::PropertyKind::Integer, [](const P& p) { return vcl::CursorToString(p.DragCursor()); },
            [](P& p, std::string_view text) { p.SetDragCursor(vcl::StringToCursor(text)); })
        .AddEnum("DragKind", {"dkDrag", "dkDock"}, &P::DragKind, &P::SetDragKind)
        .AddEnum("DragMode", {"dmManual", "dmAutomatic"}, &P::DragMode, &P::SetDragMode);
    vcl::AddColorProperty(t, "BorderColor", &P::BorderColor, &P::SetBorderColor);
    vcl::AddColorProperty(t, "BorderHighlight", &P::BorderHighlight, &P::SetBorderHighlight);
    vcl::AddColorProperty(t, "BorderShadow", &P::BorderShadow, &P::SetBorderShadow);
    vcl::AddColorProperty(t, "FlatColor", &P::FlatColor, &P::SetFlatColor);
    vcl::AddColorProperty(t, "GradientColorStart", &P::GradientColorStart, &P::SetGradientColorStart);
    vcl::AddColorProperty(t, "GradientColorStop", &P::GradientColorStop, &P::SetGradientColorStop);
    vcl::AddColorProperty(t, "GridColor", &P::GridColor, &P::SetGridColor);
    return t;
  }();
  return table;
}

}  // namespace controls
