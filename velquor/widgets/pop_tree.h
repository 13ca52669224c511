#pragma once
// TPopTree: a combo-like box that drops down TFrmTree, a tree of JSON objects that the view's loader gives
// level by level. Choosing a node puts its text into the box: a leaf's path text (the texts from the top
// down, joined without separator), or, with CanSelectBranch, any node's own text.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "grid/virtual_node.h"
#include "vcl/controls/popup_form.h"
#include "controls/drop_down_box/drop_down_box.h"

namespace grid {
class TVirtualStringTree;
}  // namespace grid

namespace velquor {

// parent: the node's object, null for the top level; children: set to the JSON array of its children.
using TTreeLoadEvent = std::function<void(const nlohmann::json* parent, nlohmann::json& children)>;
using TOnSelectTreeItem = std::function<void(const nlohmann::json& node, const std::string& text)>;

// Deeper than this the loader is taken to loop.
constexpr int kMaxTreeDepth = 64;

class TPopTree;

class TFrmTree : public vcl::TPopupForm {
public:
  explicit TFrmTree(TPopTree& control);
  ~TFrmTree() override;

  grid::TVirtualStringTree& vtList() { return *vtList_; }
  // Builds the whole tree through the loader; raises without one, and when it nests too deep.
  void LoadTree(const TTreeLoadEvent& loader, const std::string& displayMember);
  std::string NodeText(grid::PVirtualNode node) const;
  std::string PathText(grid::PVirtualNode node) const;
  // A click at x, y of vtList: a node is chosen right of its expand button.
  void ClickAt(int x, int y);

private:
  void LoadChildren(grid::PVirtualNode parent, int depth);
  void Choose(grid::PVirtualNode node, const std::string& text);
  void PopupDeactivated() override;

  TPopTree& control_;
  grid::TVirtualStringTree* vtList_;
  TTreeLoadEvent loader_;
  std::string displayMember_;
};

class TPopTree : public controls::TDropDownBox {
public:
  explicit TPopTree(vcl::TComponent* owner);
  ~TPopTree() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void LoadTree(TTreeLoadEvent loader, const std::string& displayMember);
  void ClearData();
  // The chosen node's object; null before a choice and after ClearData.
  const nlohmann::json* Data() const { return data_.get(); }
  TFrmTree& PopForm() { return *form_; }

  bool CanSelectBranch() const { return canSelectBranch_; }
  void SetCanSelectBranch(bool value) { canSelectBranch_ = value; }

  TOnSelectTreeItem OnSelectTreeItem;

  void Click() override;

protected:
  bool PopupOpen() const override;

private:
  friend class TFrmTree;
  void Chosen(const nlohmann::json& node, const std::string& text);

  bool canSelectBranch_ = false;
  std::unique_ptr<nlohmann::json> data_;
  std::unique_ptr<TFrmTree, vcl::Freer> form_;
};

}  // namespace velquor
