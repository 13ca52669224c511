#pragma once
// One object of a layout file and what it holds: its properties in file order and its child objects.
//   object MainForm: TMainForm        kind Object
//   inherited MainForm: TMainForm     kind Inherited: changes to an object the base form's layout made
//   inline Frame1: TFrame1            kind Inline: changes to a frame that brings its own layout
//   object TMenuItem                  an object without a name
// An optional "[n]" after the class name places the object at index n among its parent's children.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/layout/layout_value.h"

namespace vcl {

enum class LayoutObjectKind { Object, Inherited, Inline };

std::string_view LayoutObjectKeyword(LayoutObjectKind kind);  // "object", "inherited", "inline"

struct LayoutObject {
  LayoutObjectKind kind = LayoutObjectKind::Object;
  std::string name;  // empty for an object without a name
  std::string className;
  std::optional<int64_t> position;
  int line = 0;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;

  // The value set for that property path, ignoring ASCII case; null if the object does not set it.
  const LayoutValue* Find(std::string_view path) const;
  // Replaces the value of that path where it stands, or appends the property.
  void Set(std::string_view path, LayoutValue value, int line = 0);

  // The direct child of that name, ignoring ASCII case; null if none.
  const LayoutObject* FindChild(std::string_view childName) const;
  LayoutObject* FindChild(std::string_view childName);
  // The object of that name anywhere below this one (depth first, in file order); null if none.
  const LayoutObject* FindComponent(std::string_view componentName) const;

  // Compares everything but line numbers.
  bool operator==(const LayoutObject& other) const;
};

}  // namespace vcl
