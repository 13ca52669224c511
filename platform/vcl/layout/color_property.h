#pragma once
// A colour property for a property table: written as a colour name ("clBtnFace") or a number.

#include <string>
#include <string_view>
#include <utility>

#include "rtl/property_table.h"
#include "vcl/graphics/color.h"
#include "vcl/graphics/color_text.h"

namespace vcl {

// get: (const T&) -> TColor; set: (T&, TColor).
template <class T, class Getter, class Setter>
rtl::PropertyTable<T>& AddColorProperty(rtl::PropertyTable<T>& table, std::string name, Getter get, Setter set) {
  return table.AddText(
      std::move(name), rtl::PropertyKind::Integer,
      [get](const T& object) { return ColorToString(std::invoke(get, object)); },
      [set](T& object, std::string_view text) { std::invoke(set, object, StringToColor(text)); });
}

}  // namespace vcl
