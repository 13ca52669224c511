// The published properties of labels, as layout files set them.
#include "vcl/label.h"
#include "vcl/win_control.h"

namespace vcl {

namespace {

// A label without a focus control gives an empty name, which SetFocusControlByName reads back as
// no control.
std::string FocusControlName(const TCustomLabel& label) {
  return label.FocusControl() ? label.FocusControl()->Name() : std::string();
}

// The control is found among the label's owner's components.
void SetFocusControlByName(TCustomLabel& label, std::string_view name) {
  if (name.empty()) {
    label.SetFocusControl(nullptr);
    return;
  }
  TComponent* owner = label.Owner();
  // Null stands for three cases: the label has no owner to search, the owner has no component of
  // that name, or the component is not a TWinControl. They share the exception below, and the
  // label then keeps its former focus control.
  auto* control = owner ? dynamic_cast<TWinControl*>(owner->FindComponent(name)) : nullptr;
  if (!control) throw rtl::EPropertyError("No windowed control named " + std::string(name));
  label.SetFocusControl(control);
}

}  // namespace

const rtl::PropertyTable<TCustomLabel>& TCustomLabel::StaticProperties() {
  // The lambda runs once, on the first call. Later calls return the same table, so callers can
  // hold on to the reference.
  static const rtl::PropertyTable<TCustomLabel> table = [] {
    using C = TCustomLabel;
    rtl::PropertyTable<C> t("TCustomLabel", TControl::StaticProperties());
    t.AddBoolean("AutoSize", &C::AutoSize, &C::SetAutoSize)
        .AddBoolean("WordWrap", &C::WordWrap, &C::SetWordWrap)
        .AddBoolean("Transparent", &C::Transparent, &C::SetTransparent)
        .AddEnum("Alignment", AlignmentNames(), &C::Alignment, &C::SetAlignment)
        .AddEnum("Layout", {"tlTop", "tlCenter", "tlBottom"}, &C::Layout, &C::SetLayout)
        .AddEnum("EllipsisPosition", {"epNone", "epPathEllipsis", "epEndEllipsis", "epWordEllipsis"},
                 &C::EllipsisPosition, &C::SetEllipsisPosition)
        .AddBoolean("ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar)
        .AddText("FocusControl", rtl::PropertyKind::Object, &FocusControlName, &SetFocusControlByName);
    return t;
  }();
  return table;
}

}  // namespace vcl
