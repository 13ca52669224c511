#pragma once
// A node of the virtual tree: its place among its parent's children, its state and the caller's data.
// The tree owns its nodes; callers hold PVirtualNode pointers, valid until the node is deleted.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

namespace grid {

enum TCheckType : uint8_t { ctNone, ctCheckBox, ctRadioButton };
enum TCheckState : uint8_t { csUncheckedNormal, csCheckedNormal };

struct TVirtualNode {
  TVirtualNode* Parent = nullptr;  // null for a top-level node
  unsigned Index = 0;              // position among the parent's children
  int NodeHeight = -1;             // -1: the tree's default node height
  TCheckType CheckType = ctNone;
  TCheckState CheckState = csUncheckedNormal;
  bool Expanded = false;
  bool Selected = false;
  bool Visible = true;
  std::any Data;
  std::vector<std::unique_ptr<TVirtualNode>> Children;

  unsigned ChildCount() const { return static_cast<unsigned>(Children.size()); }
};

using PVirtualNode = TVirtualNode*;

}  // namespace grid
