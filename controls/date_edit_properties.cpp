// The published properties of the date edit, as layout files set them. Stored forms write
// Calendar.CalendarMode before DateFmt and CalendarMode, so that their DateFmt survives loading.
#include "controls/date_edit.h"
#include "vcl/layout/color_property.h"

namespace controls {

// The record is a function-local static, built at the first call and kept from then on, so the
// reference handed out stays valid. Naming the base's record here also makes sure that one is
// built first.
const vcl::TComponentClass& TjwQuillonDateEdit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TjwQuillonDateEdit>("TjwQuillonDateEdit", &TjwXPCustomDateEdit::StaticClass());
  return cls;
}

// The table starts from TWinControl's properties, not from one of TjwXPCustomDateEdit, although
// that is the parent class; a property the date edit is to publish has to be added here.
const rtl::PropertyTable<TjwQuillonDateEdit>& TjwQuillonDateEdit::StaticProperties() {
  static const rtl::PropertyTable<TjwQuillonDateEdit> table = [] {
    using C = TjwQuillonDateEdit;
    rtl::PropertyTable<C> t("TjwQuillonDateEdit", vcl::TWinControl::StaticProperties());
    // Calendar is a nested object: the getter returns a reference, so its properties are set
    // directly in the control's own calendar info.
    t.AddObject("Calendar", TCalendarInfo::StaticProperties(), [](C& c) -> TCalendarInfo& { return c.Calendar(); })
        .AddFloat("Date", &C::Date, &C::SetDate)
        .AddString("DateFmt", &C::DateFmt, &C::SetDateFmt)
        .AddEnum("CalendarMode", CalendarModeNames(), &C::CalendarMode, &C::SetCalendarMode)
        .AddString("Text", &C::Text, &C::SetText)
        .AddString("DisplayText", &C::DisplayText, &C::SetDisplayText)
        .AddBoolean("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
        .AddString("ExtraTag", &C::ExtraTag, &C::SetExtraTag);
    vcl::AddColorProperty(t, "FocusBorderColor", &C::FocusBorderColor, &C::SetFocusBorderColor);
    vcl::AddColorProperty(t, "UnFocusBorderColor", &C::UnFocusBorderColor, &C::SetUnFocusBorderColor);
    vcl::AddColorProperty(t, "DisableColor", &C::DisableColor, &C::SetDisableColor);
    return t;
  }();
  return table;
}

}  // namespace controls
