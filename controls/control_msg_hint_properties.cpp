/*
 * Publishes the hint's text size and colours by name, on top of the properties inherited from the
 * custom form.
 */
#include "controls/control_msg_hint.h"
#include "vcl/layout/color_property.h"

namespace controls {

const rtl::PropertyTable<TControlMsgHint>& TControlMsgHint::StaticProperties() {
  // Built once, on first use; later calls return the same table.
  static const rtl::PropertyTable<TControlMsgHint> table = [] {
    using P = TControlMsgHint;
    rtl::PropertyTable<P> t("TControlMsgHint", vcl::TCustomForm::StaticProperties());
    t.AddInteger("FoneSize", &P::FoneSize, &P::SetFoneSize);
    vcl::AddColorProperty(t, "FontColor", &P::FontColor, &P::SetFontColor);
    vcl::AddColorProperty(t, "BKColor", &P::BKColor, &P::SetBKColor);
    return t;
  }();
  return table;
}

}  // namespace controls
