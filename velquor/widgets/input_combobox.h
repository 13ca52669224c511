#pragma once
// TInputCombobox: the kit's combo box in drop-down style, so that a value can be typed as well as chosen
// (the views' levy-notice number criterion). Created at run time.

#include "controls/nuv_combo_box.h"

namespace velquor {

class TInputCombobox : public controls::TNuvComboBox {
public:
  explicit TInputCombobox(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace velquor
