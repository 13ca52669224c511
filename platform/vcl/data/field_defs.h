#pragma once
// The definitions a dataset builds its fields from: name, type, size (the width of a string field in GBK
// bytes) and whether a record must have a value for it.

#include <string>
#include <string_view>
#include <vector>

#include "vcl/data/field_type.h"

namespace vcl {

struct TFieldDef {
  std::string Name;
  TFieldType DataType = TFieldType::ftUnknown;
  int Size = 0;
  bool Required = false;
};

class TFieldDefs {
public:
  // A second definition of the same name (ignoring ASCII case) raises EDatabaseError.
  TFieldDef& Add(std::string name, TFieldType dataType, int size = 0, bool required = false);
  void Clear() { defs_.clear(); }
  int Count() const { return static_cast<int>(defs_.size()); }
  // rtl::EOutOfRange outside 0 .. Count() - 1.
  const TFieldDef& operator[](int index) const;
  // -1 / null when there is no definition of that name.
  int IndexOf(std::string_view name) const;
  const TFieldDef* Find(std::string_view name) const;

private:
  std::vector<TFieldDef> defs_;
};

}  // namespace vcl
