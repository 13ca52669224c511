#pragma once
// How messages name a component: its name, or its class name when it has none.

#include <string>

#include "vcl/kernel/component.h"

namespace vcl {

inline std::string NameOrClassName(const TComponent& component) {
  return component.Name().empty() ? component.ClassName() : component.Name();
}

}  // namespace vcl
