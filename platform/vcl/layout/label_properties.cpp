// The published properties of labels, as layout files set them.
#include "vcl/kernel/component_reference.h"
#include "vcl/controls/label.h"
#include "vcl/controls/win_control.h"

namespace vcl {

const rtl::PropertyTable<TCustomLabel>& TCustomLabel::StaticProperties() {
  // Kept for the whole run after the first call, so the reference returned below does not dangle
  // when the function ends.
  static const rtl::PropertyTable<TCustomLabel> table = [] {
    using C = TCustomLabel;
    rtl::PropertyTable<C> t("TCustomLabel", TControl::StaticProperties());
    // The enumerated properties are set by the names listed here, so renaming one breaks layout
    // files that use it. FocusControl is of kind Object but is exchanged as the name of another
    // component.
    t.AddBoolean("AutoSize", &C::AutoSize, &C::SetAutoSize)
        .AddBoolean("WordWrap", &C::WordWrap, &C::SetWordWrap)
        .AddBoolean("Transparent", &C::Transparent, &C::SetTransparent)
        .AddEnum("Alignment", AlignmentNames(), &C::Alignment, &C::SetAlignment)
        .AddEnum("Layout", {"tlTop", "tlCenter", "tlBottom"}, &C::Layout, &C::SetLayout)
        .AddEnum("EllipsisPosition", {"epNone", "epPathEllipsis", "epEndEllipsis", "epWordEllipsis"},
                 &C::EllipsisPosition, &C::SetEllipsisPosition)
        .AddBoolean("ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar)
        .AddText(
            "FocusControl", rtl::PropertyKind::Object, [](const C& c) { return ReferenceName(c.FocusControl()); },
            [](C& c, std::string_view name) {
              // The name is resolved when the property is set, not later, so the control it refers
              // to has to be findable by then.
              c.SetFocusControl(FindReference<TWinControl>(c, name, "windowed control"));
            });
    return t;
  }();
  return table;
}

}  // namespace vcl
