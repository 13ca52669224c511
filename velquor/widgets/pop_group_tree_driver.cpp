/*
 * Picks a group through real clicks, so that the box goes through its usual steps. The node is
 * looked up by name in the open tree, brought into view and then clicked at its place on screen.
 */
#include "velquor/widgets/pop_group_tree_driver.h"

#include "grid/virtual_string_tree.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/test_driver.h"
#include "velquor/widgets/pop_group_tree.h"

namespace velquor {

namespace {

// The group of that full name, or the "none" entry when the name is the box's caption for it.
grid::PVirtualNode GroupNode(TPopGroupTree& box, const std::string& fullName) {
  TFrmGroupTree& form = box.PopForm();
  grid::TVirtualStringTree& tree = form.vstGroup();
  const bool none = fullName == box.NullGroupCaption();
  for (grid::PVirtualNode node = tree.GetFirst(); node != nullptr; node = tree.GetNext(node)) {
    const TGroupInfo* group = form.NodeGroup(node);
    if (group == nullptr) continue;
    // The first match in tree order wins. Asking for a group skips the "none" entry even if its
    // full name is the same.
    if (none ? !group->IsGroup : group->IsGroup && group->FullName == fullName) return node;
  }
  return nullptr;
}

}  // namespace

void PickGroup(vcl::driver::TestDriver& driver, TPopGroupTree& box, const std::string& fullName) {
  // Clicked only when closed, since a click on an open box would hide the tree. An empty tree
  // stays closed and ends in the error below.
  if (!box.PopForm().Visible()) driver.Click(box);
  TFrmGroupTree& form = box.PopForm();
  if (!form.Visible()) throw vcl::driver::EDriverError(box.Name() + " does not open its tree");
  const grid::PVirtualNode node = GroupNode(box, fullName);
  if (node == nullptr) throw vcl::driver::EDriverError(box.Name() + " has no group '" + fullName + "'");
  grid::TVirtualStringTree& tree = form.vstGroup();
  // Branches are unfolded before scrolling and measuring, because a row inside a folded one has no
  // place on screen.
  for (grid::PVirtualNode above = node->Parent; above != nullptr; above = above->Parent) {
    tree.SetExpanded(above, true);
  }
  tree.ScrollIntoView(node);
  const vcl::TRect row = tree.GetDisplayRect(node);
  const vcl::TRect cell = tree.ColumnRect(0);
  // Near the right edge of column 0, away from the indentation and expand buttons; a row from 40
  // to 60 is clicked at 50.
  driver.ClickAt(tree, {cell.Right - 10, (row.Top + row.Bottom) / 2});
}

}  // namespace velquor
