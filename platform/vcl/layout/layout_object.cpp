/*
 * Looks up, changes and compares the parts of a layout tree, in which each object owns its
 * properties and children by value. Names are matched by linear search ignoring ASCII case, and
 * the pointers returned lead into those vectors, so adding or removing elements can invalidate
 * them.
 */
#include "vcl/layout/layout_object.h"

#include <algorithm>
#include <utility>

#include "rtl/ascii_name.h"

namespace vcl {

std::string_view LayoutObjectKeyword(LayoutObjectKind kind) {
  switch (kind) {
    case LayoutObjectKind::Object: return "object";
    case LayoutObjectKind::Inherited: return "inherited";
    case LayoutObjectKind::Inline: return "inline";
  }
  return "object";
}

const LayoutValue* LayoutObject::Find(std::string_view path) const {
  const LayoutProperty* property = FindLayoutProperty(properties, path);
  return property ? &property->value : nullptr;
}

void LayoutObject::Set(std::string_view path, LayoutValue value, int propertyLine) {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [&](const LayoutProperty& p) { return rtl::SameAsciiName(p.path, path); });
  if (it != properties.end()) {
    // The stored path keeps its first spelling: setting "caption" over "Caption" changes only the
    // value and line.
    it->value = std::move(value);
    it->line = propertyLine;
  } else {
    properties.push_back(LayoutProperty{std::string(path), std::move(value), propertyLine});
  }
}

const LayoutObject* LayoutObject::FindChild(std::string_view childName) const {
  // Without this, an empty name would match the first unnamed child.
  if (childName.empty()) return nullptr;
  auto it = std::find_if(children.begin(), children.end(),
                         [&](const LayoutObject& c) { return rtl::SameAsciiName(c.name, childName); });
  return it == children.end() ? nullptr : &*it;
}

LayoutObject* LayoutObject::FindChild(std::string_view childName) {
  // as_const selects the const overload; without it this function would call itself forever.
  return const_cast<LayoutObject*>(std::as_const(*this).FindChild(childName));
}

const LayoutObject* LayoutObject::FindComponent(std::string_view componentName) const {
  if (componentName.empty()) return nullptr;
  for (const LayoutObject& child : children) {
    // Each child is tested before its descendants, and its whole subtree before the next sibling.
    // The object the search starts from is not tested.
    if (rtl::SameAsciiName(child.name, componentName)) return &child;
    if (const LayoutObject* found = child.FindComponent(componentName)) return found;
  }
  return nullptr;
}

bool LayoutObject::operator==(const LayoutObject& other) const {
  // Names must match in case here, unlike in the lookups; children are compared recursively and in
  // order.
  return kind == other.kind && name == other.name && className == other.className && position == other.position &&
         properties == other.properties && children == other.children;
}

}  // namespace vcl
