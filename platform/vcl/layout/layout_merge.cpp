/*
 * Applies a derived layout to a base layout in place. Merge sets the properties, then takes the
 * children in file order: inherited ones are merged recursively into their namesakes, others are
 * added, and each is moved if it has a position. An error leaves the base partly merged.
 */
#include "vcl/layout/layout_merge.h"

#include <algorithm>
#include <utility>

#include "vcl/layout/layout_error.h"

namespace vcl {

namespace {

// position is the index in the finished list, so the element is erased before it is inserted. In
// A, B, C, moving index 2 to position 0 gives C, A, B; a position of 9 is clamped to 2.
void PlaceAt(std::vector<LayoutObject>& children, size_t from, int64_t position) {
  size_t to = static_cast<size_t>(std::clamp<int64_t>(position, 0, static_cast<int64_t>(children.size()) - 1));
  LayoutObject moved = std::move(children[from]);
  children.erase(children.begin() + static_cast<std::ptrdiff_t>(from));
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

class Merger {
public:
  Merger(LayoutObject& root, const std::string& fileName) : root_(root), fileName_(fileName) {}

  void Merge(LayoutObject& base, const LayoutObject& derived) {
    for (const LayoutProperty& property : derived.properties) base.Set(property.path, property.value, property.line);
    for (const LayoutObject& child : derived.children) {
      size_t index = child.kind == LayoutObjectKind::Inherited ? MergeInherited(base, child) : Add(base, child);
      if (child.position) PlaceAt(base.children, index, *child.position);
    }
  }

private:
  size_t MergeInherited(LayoutObject& base, const LayoutObject& child) {
    LayoutObject* target = base.FindChild(child.name);
    if (!target)
      throw ELayoutError(fileName_, child.line, "inherited object '" + child.name + "' is not in the base layout");
    // Changes only the target's own children, not base.children, so target stays valid for the
    // index computed below.
    Merge(*target, child);
    target->className = child.className;
    target->line = child.line;
    return static_cast<size_t>(target - base.children.data());
  }

  size_t Add(LayoutObject& base, const LayoutObject& child) {
    // Searches the whole form, not just this parent, since names are unique across it; unnamed
    // objects are exempt.
    if (!child.name.empty() && root_.FindComponent(child.name))
      throw ELayoutError(fileName_, child.line, "the name '" + child.name + "' is already used in the form");
    base.children.push_back(child);
    // Merge reads the position from the derived child, so the stored copy no longer needs it.
    base.children.back().position.reset();
    return base.children.size() - 1;
  }

  LayoutObject& root_;
  const std::string& fileName_;
};

}  // namespace

void MergeLayout(LayoutObject& base, const LayoutObject& derived, const std::string& fileName) {
  Merger(base, fileName).Merge(base, derived);
}

}  // namespace vcl
