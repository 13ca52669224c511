// The published properties of text boxes, as layout files set them.
#include "vcl/controls/edit.h"

namespace vcl {

const rtl::PropertyTable<TCustomEdit>& TCustomEdit::StaticProperties() {
  // C++ guards the initialisation of a local static: if two threads make the first call together,
  // one builds the table and the other waits until it is complete.
  static const rtl::PropertyTable<TCustomEdit> table = [] {
    using C = TCustomEdit;
    rtl::PropertyTable<C> t("TCustomEdit", TWinControl::StaticProperties());
    // PasswordChar is added as a string, so SetPasswordChar receives text and not a character
    // code, while MaxLength beside it is a number.
    t.AddInteger("MaxLength", &C::MaxLength, &C::SetMaxLength)
        .AddString("PasswordChar", &C::PasswordChar, &C::SetPasswordChar)
        .AddBoolean("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
        .AddEnum("CharCase", CharCaseNames(), &C::CharCase, &C::SetCharCase)
        .AddBoolean("NumbersOnly", &C::NumbersOnly, &C::SetNumbersOnly)
        .AddBoolean("AutoSelect", &C::AutoSelect, &C::SetAutoSelect)
        .AddBoolean("AutoSize", &C::AutoSize, &C::SetAutoSize)
        .AddBoolean("HideSelection", &C::HideSelection, &C::SetHideSelection)
        .AddEnum("Alignment", AlignmentNames(), &C::Alignment, &C::SetAlignment)
        .AddEnum("BorderStyle", {"bsNone", "bsSingle"}, &C::BorderStyle, &C::SetBorderStyle);
    return t;
  }();
  return table;
}

}  // namespace vcl
