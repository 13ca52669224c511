// The published properties of combo boxes, as layout files set them.
#include "vcl/controls/combo_box.h"

namespace vcl {

const rtl::PropertyTable<TCustomComboBox>& TCustomComboBox::StaticProperties() {
  // Built on first use rather than at program start, so the base table it needs is there whatever
  // order the source files are initialised in.
  static const rtl::PropertyTable<TCustomComboBox> table = [] {
    using C = TCustomComboBox;
    // Asking for TWinControl's table also builds those of TControl and TComponent if nothing has
    // used them yet, so t starts from a finished parent.
    rtl::PropertyTable<C> t("TCustomComboBox", TWinControl::StaticProperties());
    t.AddEnum("Style", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"},
              &C::Style, &C::SetStyle)
        .AddInteger("ItemIndex", &C::ItemIndex, &C::SetItemIndex)
        .AddInteger("DropDownCount", &C::DropDownCount, &C::SetDropDownCount)
        .AddInteger("DroppedWidth", &C::DroppedWidth, &C::SetDroppedWidth)
        .AddInteger("ItemHeight", &C::ItemHeight, &C::SetItemHeight)
        .AddBoolean("Sorted", &C::Sorted, &C::SetSorted)
        .AddBoolean("AutoComplete", &C::AutoComplete, &C::SetAutoComplete)
        .AddBoolean("AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown)
        .AddBoolean("AutoCloseUp", &C::AutoCloseUp, &C::SetAutoCloseUp)
        .AddInteger("MaxLength", &C::MaxLength, &C::SetMaxLength)
        .AddEnum("CharCase", CharCaseNames(), &C::CharCase, &C::SetCharCase);
    return t;
  }();
  return table;
}

}  // namespace vcl
