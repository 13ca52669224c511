/*
 * Keeps field definitions in the order they were added and finds them by a linear scan, with Add
 * and Find both going through IndexOf so that one name comparison decides duplicates and matches
 * alike.
 */
#include "vcl/data/field_defs.h"

#include <utility>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"
#include "vcl/data/database_error.h"

namespace vcl {

TFieldDef& TFieldDefs::Add(std::string name, TFieldType dataType, int size, bool required) {
  if (IndexOf(name) >= 0) throw EDatabaseError("Duplicate field name '" + name + "'");
  defs_.push_back(TFieldDef{std::move(name), dataType, size, required});
  // The reference points into the vector, so it is good until the next Add, which may reallocate.
  return defs_.back();
}

const TFieldDef& TFieldDefs::operator[](int index) const {
  if (index < 0 || index >= Count())
    throw rtl::EOutOfRange("Field definition index " + std::to_string(index) + " out of range");
  return defs_[static_cast<size_t>(index)];
}

int TFieldDefs::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < defs_.size(); ++i) {
    if (rtl::SameAsciiName(defs_[i].Name, name)) return static_cast<int>(i);
  }
  return -1;
}

const TFieldDef* TFieldDefs::Find(std::string_view name) const {
  int index = IndexOf(name);
  return index < 0 ? nullptr : &defs_[static_cast<size_t>(index)];
}

}  // namespace vcl
