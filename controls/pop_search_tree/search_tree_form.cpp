/*
 * Fills a tree from the owner's loader, filters it by the search edit and reports picks. Reload
 * clears the tree and lets LoadChildren fetch it depth-first, each node owning its JSON item.
 * Mouse picks and SelectByValue both end in PickNode, which passes a copy of the item through
 * Picked to OnPicked and then writes the caption into the edit. That write must not count as
 * typing, since typing reloads the tree and clears the choice; quietEdit_ tells the two apart.
 */
#include "controls/pop_search_tree/search_tree_form.h"

#include "controls/kit_colors.h"
#include "controls/popup_placement.h"
#include "grid/virtual_string_tree.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/edit.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/screen.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"
#include "win/window.h"

namespace controls {

namespace {
constexpr int kDesignWidth = 255;
constexpr int kDesignHeight = 274;
constexpr int kSeparatorY = 27;
constexpr int kLevelIndent = 18;
constexpr int kExpandZone = 26;  // from a level's indent to the start of the node's text

void SetSearchFont(vcl::TFont& font) {
  font.SetName("微软雅黑");
  font.SetSize(9);
  font.SetHeight(-15);
  font.SetColor(3355443);
}

bool MovesToTree(uint16_t key) {
  return key == win::VK_RETURN || key == win::VK_ESCAPE || key == vcl::VK_UP || key == vcl::VK_DOWN;
}
}  // namespace

TFrmSearchTree::TFrmSearchTree(vcl::TComponent* owner) : vcl::TPopupForm(owner) {
  SetColor(vcl::clWhite);
  SetBounds(0, 0, kDesignWidth, kDesignHeight);
  edit_ = vcl::Create<vcl::TEdit>(this);
  edit_->SetName("Edit");
  edit_->SetParent(this);
  edit_->SetBorderStyle(vcl::bsNone);
  SetSearchFont(edit_->Font());
  edit_->OnChange = [this](vcl::TObject*) { SearchChanged(); };
  edit_->OnKeyDown = [this](vcl::TObject*, uint16_t& key, vcl::TShiftState) {
    if (!MovesToTree(key)) return;
    // Swallows the key so that the edit does not handle it as well, even when the tree cannot take
    // the focus.
    key = 0;
    if (vtList_->CanFocus()) vtList_->SetFocus();
  };
  vtList_ = vcl::Create<grid::TVirtualStringTree>(this);
  vtList_->SetName("vtList");
  vtList_->SetParent(this);
  vtList_->SetColor(vcl::clWhite);
  vtList_->Header().AddColumn();
  vtList_->SetDefaultNodeHeight(26);
  vtList_->SetOptions({grid::toFullRowSelect, grid::toShowButtons});
  vtList_->SetSelectionColor(16771276);
  vtList_->SetGridLineColor(14210001);
  vtList_->SetShowHint(true);
  vtList_->Font().SetName("微软雅黑");
  vtList_->Font().SetHeight(-12);
  vtList_->OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int, grid::TVSTTextType, std::string& text) {
    text = NodeCaption(node);
  };
  vtList_->OnGetHint = [this](vcl::TObject*, grid::PVirtualNode node, int, std::string& hint) {
    // When only leaves can be picked the hint shows the whole path, which is also the text such a
    // pick reports.
    hint = CanSelectBranch ? NodeCaption(node) : NodePath(node);
  };
  // Hovering selects the node and moves the focus to the tree, so the edit gets no more keys until
  // it is focused again.
  vtList_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    grid::PVirtualNode node = vtList_->GetNodeAt(x, y);
    if (!node) return;
    vtList_->SetSelected(node, true);
    if (vtList_->CanFocus()) vtList_->SetFocus();
  };
  vtList_->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button == vcl::mbLeft) TreeMouseUp(x, y);
  };
  // A Resize during the SetBounds above finds no child controls and lays out nothing, so it is
  // done here once both exist.
  LayOut();
}

TFrmSearchTree::~TFrmSearchTree() = default;

const vcl::TComponentClass& TFrmSearchTree::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSearchTree>("TFrmSearchTree", &vcl::TPopupForm::StaticClass());
  return cls;
}

void TFrmSearchTree::CreateParams(vcl::TCreateParams& params) {
  vcl::TPopupForm::CreateParams(params);
  // A tool window gets no button on the taskbar.
  params.ExStyle |= win::WS_EX_TOOLWINDOW;
}

void TFrmSearchTree::Reload(const std::string& filter) {
  // Checked before the tree is cleared, so a missing loader leaves the old nodes in place.
  if (!TreeLoader) throw rtl::Exception("未设置树加载函数");
  rtl::UpdateScope updating(*vtList_);
  vtList_->Clear();
  loadedNodes_ = 0;
  stopped_ = false;
  LoadChildren(nullptr, filter, 0);
  vtList_->FullExpand();
  // Told once per load, however many branches hit a limit. The update scope is still open while
  // the handler runs.
  if (stopped_ && OnLoadStopped) OnLoadStopped(kLoadStoppedText);
}

// Adds the children of one node and goes down into each before the next. A result that is not an
// array, or is empty, ends the branch.
void TFrmSearchTree::LoadChildren(grid::PVirtualNode parent, const std::string& filter, int depth) {
  nlohmann::json children;
  TreeLoader(NodeItem(parent), filter, children);
  if (!children.is_array() || children.empty()) return;
  // Tested after the loader has answered, so the stop is reported only when something was really
  // cut off: depths 0 to 63 are loaded, and a tree of exactly 64 levels does not count as stopped.
  if (depth >= kMaxDepth) {
    stopped_ = true;
    return;
  }
  for (nlohmann::json& child : children) {
    // The callers' loops meet the same test at their next child, so the whole load winds down
    // without adding nodes.
    if (loadedNodes_ >= kMaxNodes) {
      stopped_ = true;
      return;
    }
    ++loadedNodes_;
    // The item moves into the node first; the nested call then passes the loader a pointer to the
    // node's item, not to this temporary array.
    LoadChildren(vtList_->AddChild(parent, std::move(child)), filter, depth + 1);
  }
}

const nlohmann::json* TFrmSearchTree::NodeItem(grid::PVirtualNode node) const {
  return node ? vtList_->GetNodeData<nlohmann::json>(node) : nullptr;
}

std::string TFrmSearchTree::NodeCaption(grid::PVirtualNode node) const {
  const nlohmann::json* item = NodeItem(node);
  return item ? rtl::JsonMemberText(*item, CaptionKey) : std::string();
}

std::string TFrmSearchTree::NodePath(grid::PVirtualNode node) const {
  std::string path;
  // Goes upwards and puts each caption in front: node "B" under "A" gives "B", then "AB".
  for (grid::PVirtualNode p = node; p; p = p->Parent) path.insert(0, NodeCaption(p));
  return path;
}

void TFrmSearchTree::SelectByValue(const nlohmann::json& item) {
  if (grid::PVirtualNode node = FindValue(nullptr, rtl::JsonMemberText(item, ValueKey))) PickNode(node, false);
}

// Tests a node before its descendants and those before its next sibling, so the uppermost of
// nested nodes with equal values wins. A null parent starts at the top level.
grid::PVirtualNode TFrmSearchTree::FindValue(grid::PVirtualNode parent, const std::string& value) const {
  for (grid::PVirtualNode node = vtList_->GetFirstChild(parent); node; node = vtList_->GetNextSibling(node)) {
    if (rtl::JsonMemberText(*NodeItem(node), ValueKey) == value) return node;
    if (grid::PVirtualNode below = FindValue(node, value)) return below;
  }
  return nullptr;
}

// When only leaves can be picked, a branch is just opened or closed: nothing is reported and the
// pop-up stays open. The node is used again after Picked, so the tree must stay as it is while
// OnPicked runs.
void TFrmSearchTree::PickNode(grid::PVirtualNode node, bool close) {
  const nlohmann::json* item = NodeItem(node);
  if (!item) return;
  const bool branch = vtList_->HasChildren(node);
  if (branch) vtList_->ToggleNode(node);
  if (CanSelectBranch) {
    const std::string caption = NodeCaption(node);
    Picked(*item, caption);
    ShowInEdit(caption);
    vtList_->SetSelected(node, true);
    // Leaves a picked branch open whichever way the toggle above turned it.
    vtList_->SetExpanded(node, true);
  } else {
    if (branch) return;
    // The owner gets the full path, while the edit shows just the node's own caption.
    Picked(*item, NodePath(node));
    ShowInEdit(NodeCaption(node));
  }
  if (close) Hide();
}

void TFrmSearchTree::Picked(const nlohmann::json& item, const std::string& text) {
  // Copied first because the item belongs to a tree node. OnPicked gets this copy, and Current()
  // still returns the former choice until the handler is done.
  auto picked = std::make_unique<nlohmann::json>(item);
  if (OnPicked) OnPicked(picked.get(), text);
  current_ = std::move(picked);
}

void TFrmSearchTree::ShowInEdit(const std::string& caption) {
  // Setting the text fires OnChange; without the flag SearchChanged would filter the tree by the
  // caption and clear the pick just made.
  quietEdit_ = true;
  edit_->SetText(caption);
  quietEdit_ = false;
}

// Every real edit drops the choice, even if the trimmed filter stays the same. The reload comes
// first, so if it throws the former choice is kept and nothing is reported.
void TFrmSearchTree::SearchChanged() {
  if (quietEdit_) return;
  Reload(rtl::Trim(edit_->Text()));
  current_.reset();
  if (OnPicked) OnPicked(nullptr, std::string());
}

void TFrmSearchTree::TreeMouseUp(int x, int y) {
  const grid::PVirtualNode node = vtList_->GetNodeAt(x, y);
  if (!node) return;
  const vcl::TRect cell = vtList_->ColumnRect(0);
  if (x < cell.Left || x >= cell.Right) return;
  // Clicks up to here belong to the indent and the expand button. At level 1 the limit is 18 + 26
  // = 44 pixels from the cell's left edge: 44 is ignored, 45 picks.
  if (x <= cell.Left + kLevelIndent * vtList_->GetNodeLevel(node) + kExpandZone) return;
  PickNode(node, true);
}

void TFrmSearchTree::PlaceUnder(const vcl::TControl& control) {
  // The work area is in screen coordinates, so the control's box is converted to them before the
  // two are compared.
  const vcl::TPoint corner = control.ClientToScreen({0, 0});
  const vcl::TRect box{corner.X, corner.Y, corner.X + control.Width(), corner.Y + control.Height()};
  SetBoundsRect(PlaceSearchPopup(vcl::Screen->WorkAreaRect(), box, Width(), Height()));
}

void TFrmSearchTree::SetVisible(bool visible) {
  // Read before the base call changes it: OnHidden then fires only when a shown pop-up goes away,
  // not when a hidden one is hidden again.
  const bool wasVisible = Visible();
  vcl::TPopupForm::SetVisible(visible);
  if (visible && edit_->CanFocus()) edit_->SetFocus();
  if (wasVisible && !visible && OnHidden) OnHidden();
}

void TFrmSearchTree::Resize() {
  vcl::TPopupForm::Resize();
  LayOut();
}

void TFrmSearchTree::LayOut() {
  if (!edit_ || !vtList_) return;  // while being made
  edit_->SetBounds(4, 4, ClientWidth() - 8, 28);
  vtList_->SetBounds(1, 34, ClientWidth() - 8, ClientHeight() - 32);
  // Follows the tree's SetBounds because it reads the resulting client width.
  vtList_->Header().Column(0).SetWidth(vtList_->ClientWidth());
}

void TFrmSearchTree::Paint() {
  // The tree's client width can change without a resize of the form, for instance when a scroll
  // bar appears, so the column is fitted again here.
  LayOut();
  vcl::TCanvas& canvas = *Canvas();
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  canvas.Brush().SetColor(kPopupFrameColor);
  canvas.FrameRect(ClientRect());
  canvas.Pen().SetColor(kPopupFrameColor);
  canvas.MoveTo(0, kSeparatorY);
  canvas.LineTo(ClientWidth(), kSeparatorY);
}

}  // namespace controls
