// Hit testing and the mouse: expand buttons, check marks, focus and node clicks.
#include "grid/virtual_string_tree.h"

namespace grid {

namespace {
THitInfo Nowhere() {
  THitInfo info;
  info.HitPositions.Include(hiNowhere);
  return info;
}
}  // namespace

// Finds the row by walking down from TopNode and adding node heights until y falls inside one.
// With the node area at 20 and 18-pixel rows, y 37 hits the first row and y 38 the second. Below
// the last node the result is Nowhere(), which also drops the column found so far.
THitInfo TVirtualStringTree::GetHitTestInfoAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return Nowhere();
  THitInfo info;
  for (int c = 0; c < header_.ColumnCount(); ++c) {
    vcl::TRect column = ColumnRect(c);
    if (x >= column.Left && x < column.Right) info.HitColumn = c;
  }
  if (y < NodeAreaTop()) {
    info.HitPositions.Include(hiOnHeader);
    return info;
  }
  int top = NodeAreaTop();
  PVirtualNode node = TopNode();
  while (node && y >= top + NodeHeight(node)) {
    top += NodeHeight(node);
    node = GetNextVisible(node);
  }
  if (!node) return Nowhere();
  info.HitNode = node;
  info.HitPositions.Include(hiOnItem);
  // Cells outside the main column hold nothing but text, so they need no row layout. Without
  // columns this is skipped and the whole width is tested against the layout.
  if (header_.ColumnCount() > 0 && info.HitColumn != MainColumn()) {
    info.HitPositions.Include(info.HitColumn == NoColumn ? hiOnItemRight : hiOnItemLabel);
    return info;
  }
  RowLayout layout = LayoutRow(node, top);
  vcl::TPoint p{x, y};
  bool button = options_.Contains(toShowButtons) && HasChildren(node) && layout.button.Contains(p);
  if (button) {
    info.HitPositions.Include(hiOnItemButton);
  } else if (x < layout.button.Right) {
    // Covers the margin, the ancestors' indents, and the node's own button zone when it has no
    // button to press.
    info.HitPositions.Include(hiOnItemIndent);
  } else if (layout.check.Contains(p)) {
    info.HitPositions.Include(hiOnItemCheckbox);
  } else if (layout.image.Contains(p)) {
    info.HitPositions.Include(hiOnNormalIcon);
  } else {
    info.HitPositions.Include(hiOnItemLabel);
  }
  return info;
}

void TVirtualStringTree::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  mouseDownHit_ = GetHitTestInfoAt(x, y);
  PVirtualNode node = mouseDownHit_.HitNode;
  // A press carrying ssDouble only records the hit, so a double click does not toggle or check
  // twice.
  if (button == vcl::mbLeft && node && !shift.Contains(vcl::ssDouble)) {
    THitPositions at = mouseDownHit_.HitPositions;
    if (at.Contains(hiOnItemButton)) {
      ToggleNode(node);
    } else if (at.Contains(hiOnItemCheckbox)) {
      bool radio = node->CheckType == ctRadioButton;
      bool checked = node->CheckState == csCheckedNormal;
      // A checked radio button ignores the click; it is unchecked only by checking a sibling.
      if (!radio || !checked) SetCheckState(node, checked ? csUncheckedNormal : csCheckedNormal);
    } else if (options_.Contains(toFullRowSelect) || !at.Contains(hiOnItemIndent)) {
      SetSelected(node, true);
      SetFocusedNode(node, mouseDownHit_.HitColumn);
    }
  }
  vcl::TCustomControl::MouseDown(button, shift, x, y);
}

void TVirtualStringTree::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseUp(button, shift, x, y);
  THitInfo hit = GetHitTestInfoAt(x, y);
  // The release may land on another part or column of the row, but must be on the node that was
  // pressed.
  if (button == vcl::mbLeft && hit.HitNode && hit.HitNode == mouseDownHit_.HitNode && OnNodeClick) {
    OnNodeClick(this, hit);
  }
}

void TVirtualStringTree::DblClick() {
  vcl::TCustomControl::DblClick();
  PVirtualNode node = mouseDownHit_.HitNode;
  THitPositions at = mouseDownHit_.HitPositions;
  // A press on the button or the check mark has already acted, and toggling here as well would
  // undo or add to it.
  if (node && HasChildren(node) && !at.Contains(hiOnItemButton) && !at.Contains(hiOnItemCheckbox)) ToggleNode(node);
}

}  // namespace grid
