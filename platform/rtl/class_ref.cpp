/*
 * Walks the parent chain upward, starting at the class itself, to tell whether it descends from
 * another by address or by name, and raises the error behind Typed().
 */
#include "rtl/class_ref.h"

#include "rtl/ascii_name.h"

namespace rtl {

bool ClassRef::InheritsFrom(const ClassRef& ancestor) const {
  for (const ClassRef* cls = this; cls != nullptr; cls = cls->parent_) {
    if (cls == &ancestor) return true;
  }
  return false;
}

bool ClassRef::InheritsFrom(std::string_view ancestorName) const {
  for (const ClassRef* cls = this; cls != nullptr; cls = cls->parent_) {
    if (SameAsciiName(cls->name_, ancestorName)) return true;
  }
  return false;
}

void ClassRef::ThrowNotTyped() const {
  throw EClassError("Class " + name_ + " cannot be created as the requested type");
}

}  // namespace rtl
