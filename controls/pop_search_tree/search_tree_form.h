#pragma once
// TFrmSearchTree: the pop-up of the searchable drop-down tree. A search edit over a tree of JSON items
// that the owner's loader gives level by level, filtered by the edit's trimmed text; typing clears the
// choice, a click right of a node's expand zone picks it.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "grid/virtual_node.h"
#include "vcl/controls/popup_form.h"

namespace grid {
class TVirtualStringTree;
}  // namespace grid
namespace vcl {
class TEdit;
}  // namespace vcl

namespace controls {

// parent: the item whose children are asked, null for the top level; children: set to a JSON array, or
// left null for none.
using TTreeLoadFunc =
    std::function<void(const nlohmann::json* parent, const std::string& filter, nlohmann::json& children)>;
// item: null when the choice was cleared.
using TTreeItemPicked = std::function<void(const nlohmann::json* item, const std::string& text)>;


class TFrmSearchTree : public vcl::TPopupForm {
public:
  // A loader that nests deeper than this (a cycle) gets no deeper levels loaded.
  static constexpr int kMaxDepth = 64;
  // Nor more nodes than this in all.
  static constexpr unsigned kMaxNodes = 100000;
  // What OnLoadStopped is told when a load reached either limit; the tree keeps what it had.
  static constexpr char kLoadStoppedText[] = "树的层级过深，加载中止";

  explicit TFrmSearchTree(vcl::TComponent* owner = nullptr);
  ~TFrmSearchTree() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  bool CanSelectBranch = false;
  std::string CaptionKey;
  std::string ValueKey;
  TTreeLoadFunc TreeLoader;
  std::function<void()> OnHidden;
  TTreeItemPicked OnPicked;
  std::function<void(const std::string& text)> OnLoadStopped;
  // The last picked item; null before a pick and after typing.
  const nlohmann::json* Current() const { return current_.get(); }

  vcl::TEdit& Edit() { return *edit_; }
  grid::TVirtualStringTree& vtList() { return *vtList_; }

  // Rebuilds the whole tree with the filter and expands it; raises "未设置树加载函数" without a loader.
  void Reload(const std::string& filter);
  // Picks, without closing, the first node depth-first whose value equals the item's (exact).
  void SelectByValue(const nlohmann::json& item);
  void PickNode(grid::PVirtualNode node, bool close);
  // Lays the pop-up over the control, within the screen's work area.
  void PlaceUnder(const vcl::TControl& control);

  const nlohmann::json* NodeItem(grid::PVirtualNode node) const;
  std::string NodeCaption(grid::PVirtualNode node) const;
  // The captions from the top-level ancestor down to the node, without separator.
  std::string NodePath(grid::PVirtualNode node) const;

  void SetVisible(bool visible) override;

protected:
  void CreateParams(vcl::TCreateParams& params) override;
  void Paint() override;
  void Resize() override;

private:
  void LoadChildren(grid::PVirtualNode parent, const std::string& filter, int depth);
  void LayOut();
  void SearchChanged();
  void ShowInEdit(const std::string& caption);
  void Picked(const nlohmann::json& item, const std::string& text);
  void TreeMouseUp(int x, int y);
  grid::PVirtualNode FindValue(grid::PVirtualNode parent, const std::string& value) const;

  vcl::TEdit* edit_ = nullptr;
  grid::TVirtualStringTree* vtList_ = nullptr;
  std::unique_ptr<nlohmann::json> current_;
  bool quietEdit_ = false;
  unsigned loadedNodes_ = 0;
  bool stopped_ = false;
};

}  // namespace controls
