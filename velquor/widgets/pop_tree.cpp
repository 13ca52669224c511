/*
 * Loads a tree of JSON objects into a popup form once and turns a click on a node into the text
 * and data of the box. LoadTree runs the loader over all levels before anything is shown; a click
 * on the box then only shows or hides the finished tree. A click in the tree goes from ClickAt
 * through Choose to the box's Chosen, which stores, displays and announces the choice before the
 * form hides. The form holds a reference to the box, so it must not outlive it.
 */
#include "velquor/widgets/pop_tree.h"

#include <nlohmann/json.hpp>

#include "grid/virtual_string_tree.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "velquor/core/tree_level_indent.h"

namespace velquor {

namespace {
constexpr int kButtonZone = 26;  // from a level's indent to the start of the node's text
constexpr int kPopupExtraWidth = 20;
constexpr int kTreePopupHeight = 240;
}  // namespace

TFrmTree::TFrmTree(TPopTree& control) : vcl::TPopupForm(nullptr), control_(control) {
  SetColor(vcl::clWhite);
  SetPopupOwner(&control);
  SetBounds(0, 0, control.Width() + kPopupExtraWidth, kTreePopupHeight);
  vtList_ = vcl::Create<grid::TVirtualStringTree>(this);
  vtList_->SetName("vtList");
  vtList_->SetParent(this);
  vtList_->SetAlign(vcl::alClient);
  vtList_->SetColor(vcl::clWhite);
  vtList_->SetDefaultNodeHeight(26);
  vtList_->SetOptions({grid::toFullRowSelect, grid::toShowButtons});
  vtList_->SetSelectionColor(16771276);
  vtList_->SetGridLineColor(13885144);
  vtList_->SetShowHint(true);
  vtList_->Font().SetName("微软雅黑");
  // Column 0 and negative column numbers get the node's text; columns to the right stay blank.
  vtList_->OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType,
                              std::string& text) { text = column <= 0 ? NodeText(node) : std::string(); };
  vtList_->OnGetHint = [this](vcl::TObject*, grid::PVirtualNode node, int, std::string& hint) {
    hint = PathText(node);
  };
  vtList_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    if (grid::PVirtualNode node = vtList_->GetNodeAt(x, y)) vtList_->SetSelected(node, true);
  };
  vtList_->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) { ClickAt(x, y); };
}

TFrmTree::~TFrmTree() = default;

void TFrmTree::LoadTree(const TTreeLoadEvent& loader, const std::string& displayMember) {
  // Checked before anything changes, so a refused call leaves the earlier tree and loader as they
  // were.
  if (!loader) throw rtl::Exception("未设置树加载函数");
  loader_ = loader;
  displayMember_ = displayMember;
  rtl::UpdateScope updating(*vtList_);
  vtList_->Clear();
  LoadChildren(nullptr, 0);
}

void TFrmTree::LoadChildren(grid::PVirtualNode parent, int depth) {
  // The top call has depth 0 and a node is added before its own children are asked for. So 63
  // levels of nodes load, and a node on a 64th level raises even if it is a leaf.
  if (depth >= kMaxTreeDepth) throw rtl::Exception("树的层级过深，加载中止");
  nlohmann::json children;
  // A loader that leaves children untouched leaves it null, which is no array, so the node becomes
  // a leaf.
  loader_(vtList_->GetNodeData<nlohmann::json>(parent), children);
  if (!children.is_array()) return;
  for (nlohmann::json& child : children) {
    if (!child.is_object()) continue;  // a node stands for an object
    LoadChildren(vtList_->AddChild(parent, std::move(child)), depth + 1);
  }
}

std::string TFrmTree::NodeText(grid::PVirtualNode node) const {
  const nlohmann::json* object = vtList_->GetNodeData<nlohmann::json>(node);
  return object ? rtl::JsonStringMember(*object, displayMember_) : std::string();
}

std::string TFrmTree::PathText(grid::PVirtualNode node) const {
  std::string path;
  // Walks up and puts each ancestor's text in front: C under B under A gives "ABC". A node without
  // data adds nothing.
  for (grid::PVirtualNode p = node; p; p = p->Parent) path.insert(0, NodeText(p));
  return path;
}

void TFrmTree::ClickAt(int x, int y) {
  const grid::PVirtualNode node = vtList_->GetNodeAt(x, y);
  if (!node) return;
  // With the column at 0, a top-level node's text starts at 26: a click at x = 26 chooses nothing,
  // one at 27 does.
  const int textLeft = vtList_->ColumnRect(0).Left + vtList_->GetNodeLevel(node) * kTreeLevelIndent + kButtonZone;
  if (x <= textLeft) return;
  const bool branch = vtList_->HasChildren(node);
  // A branch opens or closes in both modes; without CanSelectBranch that is all the click does.
  if (branch) vtList_->ToggleNode(node);
  if (control_.CanSelectBranch()) {
    Choose(node, NodeText(node));
  } else if (!branch) {
    Choose(node, PathText(node));
  }
}

void TFrmTree::Choose(grid::PVirtualNode node, const std::string& text) {
  vtList_->SetSelected(node, true);
  control_.Chosen(*vtList_->GetNodeData<nlohmann::json>(node), text);
  PopupDeactivated();
}

// Also called by Choose. Hiding comes first, so the repainted box already finds PopupOpen false.
void TFrmTree::PopupDeactivated() {
  Hide();
  control_.Invalidate();
}

TPopTree::TPopTree(vcl::TComponent* owner) : controls::TDropDownBox(owner) {
  // The form gets no owner, so form_ alone frees it. It is made with plain new, hence the
  // AfterConstruction call by hand.
  form_.reset(new TFrmTree(*this));
  form_->AfterConstruction();
}

TPopTree::~TPopTree() {
  if (form_) form_->Hide();
}

const vcl::TComponentClass& TPopTree::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TPopTree>("TPopTree", &controls::TDropDownBox::StaticClass());
  return cls;
}

void TPopTree::LoadTree(TTreeLoadEvent loader, const std::string& displayMember) {
  form_->LoadTree(loader, displayMember);
}

// Drops only the stored object; the box keeps its text and hint.
void TPopTree::ClearData() { data_.reset(); }

// form_ is still null while the form's constructor is already working with this box.
bool TPopTree::PopupOpen() const { return form_ && form_->Visible(); }

void TPopTree::Click() {
  controls::TDropDownBox::Click();
  if (form_->Visible()) {
    form_->Hide();
  } else if (form_->vtList().RootNodeCount() > 0) {
    // The width is taken anew each time, as the box may have been resized since the form was made.
    // An empty tree does not drop down.
    PlaceUnder(*form_, Width() + kPopupExtraWidth);
    form_->Show();
  }
  Invalidate();
}

void TPopTree::Chosen(const nlohmann::json& node, const std::string& text) {
  // A copy, so Data stays valid when the tree is loaded again. It is set before the event, so a
  // handler sees the new state.
  data_ = std::make_unique<nlohmann::json>(node);
  SetText(text);
  SetHint(text);
  if (OnSelectTreeItem) OnSelectTreeItem(node, text);
}

}  // namespace velquor
