#pragma once
// TQuilonEdit: the plain edit of the Quillon component package, a text box as the framework's edit.

#include "vcl/controls/edit.h"

namespace vcl {

class TQuilonEdit : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl
