/*
 * Gives the combo box its drop-down style on construction and describes the class to the component
 * system as a child of TNuvComboBox.
 */
#include "velquor/widgets/input_combobox.h"

namespace velquor {

TInputCombobox::TInputCombobox(vcl::TComponent* owner) : controls::TNuvComboBox(owner) { SetStyle(vcl::csDropDown); }

const vcl::TComponentClass& TInputCombobox::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TInputCombobox>("TInputCombobox", &controls::TNuvComboBox::StaticClass());
  return cls;
}

}  // namespace velquor
