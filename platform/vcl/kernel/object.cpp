/*
 * Free runs BeforeDestruction ahead of delete, while virtual calls still reach the most derived
 * class. Assign hands the copy to the source's AssignTo, and the base AssignTo throws, so a class
 * supports copying only by overriding one of the two.
 */
#include "vcl/kernel/object.h"

namespace vcl {

const rtl::ClassRef& TObject::StaticClass() {
  static const rtl::ClassRef cls("TObject", nullptr);
  return cls;
}

void TObject::Free() {
  if (!beforeDestructionDone_) {
    beforeDestructionDone_ = true;
    BeforeDestruction();
  }
  delete this;
}

const rtl::ClassRef& TPersistent::StaticClass() {
  static const rtl::ClassRef cls("TPersistent", &TObject::StaticClass());
  return cls;
}

const rtl::PropertyTable<TPersistent>& TPersistent::StaticProperties() {
  static const rtl::PropertyTable<TPersistent> table("TPersistent");
  return table;
}

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const {
  throw rtl::EConvertError("Cannot assign a " + ClassName() + " to a " + dest.ClassName());
}

}  // namespace vcl
