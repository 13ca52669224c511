/*
 * Keeps a tree of nodes and the view state over it: the top of the page, focus, selection, check
 * marks and where each row falls in pixels. Nodes hang under root_, whose children carry a null
 * Parent, so null stands for the root in the walks. GetNextVisible and GetPreviousVisible turn the
 * tree into a list of shown rows, and scrolling and geometry add up heights along it from TopNode.
 * Methods that hide or delete nodes also move or drop top_, and TopNode mends it when read.
 */
#include "grid/virtual_string_tree.h"

#include <algorithm>

#include "grid/settings_store.h"

namespace grid {

TVirtualStringTree::TVirtualStringTree(vcl::TComponent* owner)
    : vcl::TCustomControl(owner), scrollBarFrame_(MakeScrollBarFrame()) {
  SetBounds(0, 0, 200, 100);
  SetColor(vcl::clWindow);
  SetParentColor(false);
  SetTabStop(true);
  root_.Expanded = true;
}

// Releases the nodes while the tree's members still live, so OnFreeNode runs for each remaining
// node and its handler must still be usable at that time.
TVirtualStringTree::~TVirtualStringTree() { ReleaseChildren(root_); }

const vcl::TComponentClass& TVirtualStringTree::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TVirtualStringTree>("TVirtualStringTree", &vcl::TCustomControl::StaticClass());
  return cls;
}

// While an update is open, repaint requests are dropped; the outermost EndUpdate makes one repaint
// for all of them.
void TVirtualStringTree::Invalidate() {
  if (updateLevel_ == 0) vcl::TCustomControl::Invalidate();
}

// Updates nest: from level 2 the first call only counts down and the second repaints. A call
// without an open update does nothing.
void TVirtualStringTree::EndUpdate() {
  if (updateLevel_ > 0 && --updateLevel_ == 0) Invalidate();
}

// --- structure ---

TVirtualNode& TVirtualStringTree::OwnNode(PVirtualNode node) const {
  if (!node) throw EGridError("No tree node given");
  // Each node on the way up must sit in its parent's slot at its own Index. Another tree's node
  // fails at the latest at the top level, where root_ holds a different node or none. The check
  // reads through the pointer, so a deleted node must not be passed in.
  for (PVirtualNode n = node; n; n = n->Parent) {
    const TVirtualNode& parent = NodeOrRoot(n->Parent);
    if (n->Index >= parent.ChildCount() || parent.Children[n->Index].get() != n) {
      throw EGridError("The node is not a node of this tree");
    }
  }
  return *node;
}

PVirtualNode TVirtualStringTree::AddChild(PVirtualNode parent, std::any data) {
  TVirtualNode& owner = parent ? OwnNode(parent) : root_;
  auto node = std::make_unique<TVirtualNode>();
  node->Parent = parent;
  node->Index = owner.ChildCount();
  node->Data = std::move(data);
  owner.Children.push_back(std::move(node));
  Changed();
  // The local pointer was moved from, so the node is read back from the vector. Its address stays
  // good as the vector grows, since the vector holds pointers to nodes.
  return owner.Children.back().get();
}

// Children first, the last first, each through OnFreeNode.
void TVirtualStringTree::ReleaseChildren(TVirtualNode& node) {
  while (!node.Children.empty()) ReleaseLastChild(node);
}

// Taking the last child leaves every sibling's Index right, so no Reindex is needed. The handler
// still sees the node and its Data, but its children are gone by then.
void TVirtualStringTree::ReleaseLastChild(TVirtualNode& parent) {
  TVirtualNode& child = *parent.Children.back();
  ReleaseChildren(child);
  if (OnFreeNode) OnFreeNode(this, &child);
  Forget(&child);
  parent.Children.pop_back();
}

// Drops the tree's own pointers to a node about to be freed, which would dangle otherwise. Losing
// the focus this way raises no OnFocusChanged. Selection is a flag in the node and goes with it.
void TVirtualStringTree::Forget(PVirtualNode node) {
  if (focused_ == node) focused_ = nullptr;
  if (top_ == node) top_ = nullptr;
  if (mouseDownHit_.HitNode == node) mouseDownHit_ = {};
}

// Only the siblings after a removed node change places.
void TVirtualStringTree::Reindex(TVirtualNode& parent, unsigned from) {
  for (unsigned i = from; i < parent.ChildCount(); ++i) parent.Children[i]->Index = i;
}

void TVirtualStringTree::DeleteNode(PVirtualNode node) {
  OwnNode(node);
  TVirtualNode& parent = NodeOrRoot(node->Parent);
  // Kept because erase destroys the node, and Reindex needs the place afterwards.
  unsigned index = node->Index;
  // Must come before the release: Forget would clear top_ and the view would jump to the first
  // node, and the search for the previous row needs the node still in place.
  if (top_ && IsInside(top_, node)) top_ = GetPreviousVisible(node);
  ReleaseChildren(*node);
  if (OnFreeNode) OnFreeNode(this, node);
  Forget(node);
  parent.Children.erase(parent.Children.begin() + index);
  Reindex(parent, index);
  Changed();
}

void TVirtualStringTree::Clear() {
  ReleaseChildren(root_);
  focused_ = top_ = nullptr;
  Changed();
}

void TVirtualStringTree::SetRootNodeCount(unsigned count) {
  BeginUpdate();
  if (top_ && RootNodeCount() > count) {
    PVirtualNode topLevel = top_;
    while (topLevel->Parent) topLevel = topLevel->Parent;
    // Children[count] is the first node to go, so the row shown before it becomes the top. Going
    // from 200,000 nodes to 10 with the last one on top leaves the node with Index 9 there.
    if (topLevel->Index >= count) top_ = GetPreviousVisible(root_.Children[count].get());
  }
  while (RootNodeCount() > count) ReleaseLastChild(root_);
  while (RootNodeCount() < count) AddChild(nullptr);
  EndUpdate();
}

unsigned TVirtualStringTree::TotalCount() const {
  unsigned count = 0;
  for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) ++count;
  return count;
}

int TVirtualStringTree::GetNodeLevel(PVirtualNode node) const {
  int level = 0;
  for (PVirtualNode p = node ? node->Parent : nullptr; p; p = p->Parent) ++level;
  return level;
}

// A node counts as inside itself, so callers also catch the case where the top is the very node
// being hidden or deleted.
bool TVirtualStringTree::IsInside(PVirtualNode node, PVirtualNode ancestor) const {
  for (PVirtualNode p = node; p; p = p->Parent) {
    if (p == ancestor) return true;
  }
  return false;
}

// --- walking ---

PVirtualNode TVirtualStringTree::GetFirstChild(PVirtualNode node) const {
  const TVirtualNode& owner = NodeOrRoot(node);
  return owner.Children.empty() ? nullptr : owner.Children.front().get();
}

PVirtualNode TVirtualStringTree::GetLastChild(PVirtualNode node) const {
  const TVirtualNode& owner = NodeOrRoot(node);
  return owner.Children.empty() ? nullptr : owner.Children.back().get();
}

PVirtualNode TVirtualStringTree::GetNextSibling(PVirtualNode node) const {
  if (!node) return nullptr;
  const TVirtualNode& parent = NodeOrRoot(node->Parent);
  // Finds the sibling by Index without a search, which is why Index must match the place in
  // Children after each change.
  return node->Index + 1 < parent.ChildCount() ? parent.Children[node->Index + 1].get() : nullptr;
}

PVirtualNode TVirtualStringTree::GetPreviousSibling(PVirtualNode node) const {
  // Index is unsigned: without this test the first child's Index - 1 would wrap to a huge number.
  if (!node || node->Index == 0) return nullptr;
  return NodeOrRoot(node->Parent).Children[node->Index - 1].get();
}

PVirtualNode TVirtualStringTree::GetFirst() const { return GetFirstChild(nullptr); }

// Visits parents before children, whether or not they are shown. With A holding A1 and A2, A2
// holding A21, and then B, the step from A21 climbs past A2 to A, whose next sibling is B.
PVirtualNode TVirtualStringTree::GetNext(PVirtualNode node) const {
  if (!node) return nullptr;
  if (PVirtualNode child = GetFirstChild(node)) return child;
  for (PVirtualNode p = node; p; p = p->Parent) {
    if (PVirtualNode sibling = GetNextSibling(p)) return sibling;
  }
  return nullptr;
}

// The node's own Expanded does not matter; one hidden or collapsed ancestor is enough to hide it.
bool TVirtualStringTree::IsShown(PVirtualNode node) const {
  if (!node || !node->Visible) return false;
  for (PVirtualNode p = node->Parent; p; p = p->Parent) {
    if (!p->Visible || !p->Expanded) return false;
  }
  return true;
}

// Only top-level nodes need a look, because a hidden node hides all below it.
PVirtualNode TVirtualStringTree::GetFirstVisible() const {
  PVirtualNode node = GetFirst();
  while (node && !node->Visible) node = GetNextSibling(node);
  return node;
}

// The next shown node: into an expanded node's children, else to the next visible sibling of the node
// or of its nearest ancestor.
PVirtualNode TVirtualStringTree::GetNextVisible(PVirtualNode node) const {
  if (!node) return nullptr;
  if (node->Expanded) {
    for (PVirtualNode child = GetFirstChild(node); child; child = GetNextSibling(child)) {
      if (child->Visible) return child;
    }
  }
  // Ancestors are not tested for being shown, so the result is sure to be a shown row only when
  // the given node is one.
  for (PVirtualNode p = node; p; p = p->Parent) {
    for (PVirtualNode sibling = GetNextSibling(p); sibling; sibling = GetNextSibling(sibling)) {
      if (sibling->Visible) return sibling;
    }
  }
  return nullptr;
}

PVirtualNode TVirtualStringTree::GetPreviousVisible(PVirtualNode node) const {
  if (!node) return nullptr;
  PVirtualNode sibling = GetPreviousSibling(node);
  while (sibling && !sibling->Visible) sibling = GetPreviousSibling(sibling);
  // With no visible sibling before it, the row above is the parent, or null at the top level.
  if (!sibling) return node->Parent;
  // The last shown node below that sibling.
  PVirtualNode last = sibling;
  // Goes down through last visible children: with A and A2 expanded, the row before B is found as
  // A, A2, A21. An expanded node without a visible child ends the descent itself.
  while (last->Expanded) {
    PVirtualNode child = GetLastChild(last);
    while (child && !child->Visible) child = GetPreviousSibling(child);
    if (!child) break;
    last = child;
  }
  return last;
}

// --- expanding ---

void TVirtualStringTree::SetExpanded(PVirtualNode node, bool expanded) {
  if (!node || OwnNode(node).Expanded == expanded) return;
  node->Expanded = expanded;
  // The top row vanishes into the closing node, so that node takes its place.
  if (!expanded && top_ && top_ != node && IsInside(top_, node)) top_ = node;
  Changed();
}

void TVirtualStringTree::SetExpandedBelow(TVirtualNode& parent, bool expanded) {
  for (auto& child : parent.Children) {
    // Leaves keep their flag, so a leaf that gains children later does not open because of an
    // earlier FullExpand.
    if (!child->Children.empty()) child->Expanded = expanded;
    SetExpandedBelow(*child, expanded);
  }
}

void TVirtualStringTree::FullExpand(PVirtualNode parent) {
  if (parent) OwnNode(parent).Expanded = true;
  SetExpandedBelow(NodeOrRoot(parent), true);
  Changed();
}

void TVirtualStringTree::FullCollapse(PVirtualNode parent) {
  if (parent) OwnNode(parent).Expanded = false;
  SetExpandedBelow(NodeOrRoot(parent), false);
  // Sends the view back to the first visible node, even when only one branch was collapsed.
  top_ = nullptr;
  Changed();
}

void TVirtualStringTree::SetNodeVisible(PVirtualNode node, bool visible) {
  if (!node || OwnNode(node).Visible == visible) return;
  // A null top_ makes TopNode start again from the first visible node.
  if (!visible && top_ && IsInside(top_, node)) top_ = nullptr;
  node->Visible = visible;
  Changed();
}

// --- check marks ---

void TVirtualStringTree::SetCheckType(PVirtualNode node, TCheckType type) {
  OwnNode(node).CheckType = type;
  Changed();
}

void TVirtualStringTree::SetCheckState(PVirtualNode node, TCheckState state) {
  // Setting the state a node already has raises no event.
  if (OwnNode(node).CheckState == state) return;
  // Checking a radio button clears the other radio buttons under the same parent; check boxes
  // among them stay as they are. OnChecked reports only the node given, not the ones cleared.
  if (node->CheckType == ctRadioButton && state == csCheckedNormal) {
    for (auto& sibling : NodeOrRoot(node->Parent).Children) {
      if (sibling.get() != node && sibling->CheckType == ctRadioButton) sibling->CheckState = csUncheckedNormal;
    }
  }
  node->CheckState = state;
  Changed();
  if (OnChecked) OnChecked(this, node);
}

void TVirtualStringTree::SetCheckGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex) {
  marks_.SetCheckGlyphs(glyphs, checkedIndex, uncheckedIndex);
  Changed();
}

void TVirtualStringTree::SetRadioGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex) {
  marks_.SetRadioGlyphs(glyphs, checkedIndex, uncheckedIndex);
  Changed();
}

void TVirtualStringTree::SetImages(const GlyphSource* images) {
  // Only the pointer is kept, so the images must live as long as the tree uses them.
  images_ = images;
  Changed();
}

// --- focus and selection ---

void TVirtualStringTree::SetFocusedNode(PVirtualNode node, int column) {
  // A change of column alone on the focused node does nothing and raises no event.
  if (node == focused_) return;
  if (node) OwnNode(node);
  focused_ = node;
  // Also expands the node's ancestors, so a focused node does not stay inside a collapsed branch.
  if (node) ScrollIntoView(node);
  Changed();
  if (OnFocusChanged) OnFocusChanged(this, node, column);
}

void TVirtualStringTree::SetSelected(PVirtualNode node, bool selected) {
  if (!node || OwnNode(node).Selected == selected) return;
  // Clearing first keeps at most one node selected, on which SelectedCount relies. It walks the
  // whole tree.
  if (selected) ClearSelection();
  node->Selected = selected;
  Changed();
}

void TVirtualStringTree::ClearSelection() {
  for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) node->Selected = false;
  Changed();
}

PVirtualNode TVirtualStringTree::GetFirstSelected() const {
  for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
    if (node->Selected) return node;
  }
  return nullptr;
}

int TVirtualStringTree::SelectedCount() const { return GetFirstSelected() ? 1 : 0; }

// --- geometry ---

void TVirtualStringTree::SetDefaultNodeHeight(int height) {
  defaultNodeHeight_ = std::max(1, height);
  Changed();
}

int TVirtualStringTree::NodeHeight(PVirtualNode node) const {
  const TVirtualNode& own = OwnNode(node);
  // A negative height means the default, so such nodes follow later calls of SetDefaultNodeHeight.
  return own.NodeHeight < 0 ? defaultNodeHeight_ : own.NodeHeight;
}

void TVirtualStringTree::SetNodeHeight(PVirtualNode node, int height) {
  // At least 1, so passing -1 gives one pixel and does not bring back the default height.
  OwnNode(node).NodeHeight = std::max(1, height);
  Changed();
}

void TVirtualStringTree::SetIndent(int indent) {
  indent_ = std::max(0, indent);
  Changed();
}

void TVirtualStringTree::SetOptions(TVTOptions options) {
  options_ = options;
  Changed();
}

void TVirtualStringTree::SetSelectionColor(vcl::TColor color) {
  selectionColor_ = color;
  Changed();
}

void TVirtualStringTree::SetGridLineColor(vcl::TColor color) {
  gridLineColor_ = color;
  Changed();
}

int TVirtualStringTree::NodeAreaTop() const { return header_.Shown() ? header_.Height() : 0; }

// The first visible column holds the tree; NoColumn without columns.
int TVirtualStringTree::MainColumn() const {
  for (int c = 0; c < header_.ColumnCount(); ++c) {
    if (header_.Column(c).Visible()) return c;
  }
  return NoColumn;
}

vcl::TRect TVirtualStringTree::ColumnRect(int column) const {
  if (column == NoColumn || header_.ColumnCount() == 0) return {0, 0, ClientWidth(), ClientHeight()};
  int x = 0;
  // Hidden columns take no width. With widths 80, 50 (hidden) and 60, column 2 spans 80..140 and
  // column 1 is the empty span 80..80.
  for (int c = 0; c < column; ++c) {
    if (header_.Column(c).Visible()) x += header_.Column(c).Width();
  }
  const TVirtualTreeColumn& col = header_.Column(column);
  return {x, 0, x + (col.Visible() ? col.Width() : 0), ClientHeight()};
}

// --- scrolling ---

PVirtualNode TVirtualStringTree::TopNode() const {
  // Mends top_ on reading, even in a const method: a top that is no longer shown gives way to its
  // nearest shown ancestor, else to the first visible node. The result is null when no node is
  // visible.
  if (!top_ || !IsShown(top_)) {
    PVirtualNode shown = top_;
    while (shown && !IsShown(shown)) shown = shown->Parent;
    top_ = shown ? shown : GetFirstVisible();
  }
  return top_;
}

void TVirtualStringTree::SetTopNode(PVirtualNode node) {
  if (node) OwnNode(node);
  top_ = node;
  Changed();
}

void TVirtualStringTree::ScrollIntoView(PVirtualNode node) {
  if (!node) return;
  OwnNode(node);
  // Must come before the walk below, which would not meet a node inside a collapsed branch.
  for (PVirtualNode p = node->Parent; p; p = p->Parent) p->Expanded = true;
  PVirtualNode top = TopNode();
  // Above the top: the node becomes the top.
  for (PVirtualNode n = top; n; n = GetNextVisible(n)) {
    if (n == node) {
      // Below the page: scroll down until it fits.
      int room = ClientHeight() - NodeAreaTop();
      int used = 0;
      for (PVirtualNode m = top; m != node; m = GetNextVisible(m)) used += NodeHeight(m);
      // Drops rows from the top until the node fits. With 1000 rows of 20 in a room of 200, used
      // falls from 19980 to 180 and the last row lies at 180..200. A node taller than the room
      // ends up as the top itself.
      while (used + NodeHeight(node) > room && top != node) {
        used -= NodeHeight(top);
        top = GetNextVisible(top);
      }
      SetTopNode(top);
      return;
    }
  }
  SetTopNode(node);
}

// Walks only the rows on the page and returns an empty rectangle for a node not among them. A row
// cut off at the bottom still gets its full height.
vcl::TRect TVirtualStringTree::GetDisplayRect(PVirtualNode node) const {
  int y = NodeAreaTop();
  for (PVirtualNode n = TopNode(); n && y < ClientHeight(); n = GetNextVisible(n)) {
    if (n == node) return {0, y, ClientWidth(), y + NodeHeight(n)};
    y += NodeHeight(n);
  }
  return {};
}

std::string TVirtualStringTree::GetText(PVirtualNode node, int column) {
  std::string text;
  if (OnGetText) OnGetText(this, node, column, ttNormal, text);
  return text;
}

std::string TVirtualStringTree::GetHint(PVirtualNode node, int column) {
  std::string hint;
  if (OnGetHint) OnGetHint(this, node, column, hint);
  return hint;
}

// --- column widths ---

void TVirtualStringTree::SaveColumnWidths(SettingsStore& store, const std::string& section) const {
  std::vector<int> widths;
  // Hidden columns are saved too, so the position in the list equals the column's index.
  for (int c = 0; c < header_.ColumnCount(); ++c) widths.push_back(header_.Column(c).Width());
  // The qualifier is needed: the member of the same name would hide the free function here.
  grid::SaveColumnWidths(store, section, widths);
}

void TVirtualStringTree::LoadColumnWidths(SettingsStore& store, const std::string& section) {
  std::vector<int> widths;
  // The present widths go in with the call, and the list that comes back must hold an entry for
  // each column, since the loop below reads one per index.
  for (int c = 0; c < header_.ColumnCount(); ++c) widths.push_back(header_.Column(c).Width());
  widths = grid::LoadColumnWidths(store, section, widths);
  for (int c = 0; c < header_.ColumnCount(); ++c) header_.Column(c).SetWidth(widths[c]);
  Changed();
}

}  // namespace grid
