#pragma once
// TFrmGroupTree: the pop-up of the group selector. The company's group tree under a "none" entry, searched
// by what is typed into an edit kept out of sight: every word must be in a group's name.

#include <functional>
#include <string>
#include <vector>

#include "grid/virtual_node.h"
#include "vcl/controls/popup_form.h"
#include "velquor/core/group_info.h"

namespace grid {
class TVirtualStringTree;
}  // namespace grid
namespace controls {
class TNuvUnicodeEdit;
}  // namespace controls

namespace velquor {

class TLoadRefresh;

class TFrmGroupTree : public vcl::TPopupForm {
public:
  explicit TFrmGroupTree(vcl::TComponent* owner = nullptr);
  ~TFrmGroupTree() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  int MaxGroupLevel = 2;
  std::function<void(const TGroupInfo& group)> OnChosen;
  std::function<void()> OnHidden;
  // The typed search text changed.
  std::function<void()> OnTyped;

  grid::TVirtualStringTree& vstGroup() { return *vstGroup_; }
  controls::TNuvUnicodeEdit& EdtUserInput() { return *edtUserInput_; }

  // Rebuilds the tree from the group store; a failing read propagates after the form is set right.
  void LoadTree();
  void SetNullCaption(const std::string& caption);
  // Highlights the first node with the id and reports it as chosen; nothing without one.
  void SelectById(int id);
  void ApplyFilter(const std::string& text);
  void NextMatch();
  void PrevMatch();
  // The current match, else the first highlighted group; hides the pop-up. False with neither.
  bool ChooseCurrent();
  void PlaceBelow(const vcl::TControl& control);

  const TGroupInfo* NodeGroup(grid::PVirtualNode node) const;
  grid::PVirtualNode CurrentMatch() const { return match_; }
  bool Matches(grid::PVirtualNode node) const;
  std::string TypedText() const;
  // A click at x, y of the tree: chooses the node there unless it lies on a branch's expand zone.
  void ClickAt(int x, int y);
  void Choose(grid::PVirtualNode node);
  int WidestName() const { return widest_; }

  void SetVisible(bool visible) override;

private:
  void LoadChildren(grid::PVirtualNode parent, int parentId, TLoadRefresh& refresh);
  void ClearSearch();
  void MakeCurrent(grid::PVirtualNode node);
  std::vector<grid::PVirtualNode> NodesInOrder() const;
  // The nodes the tree shows (parents expanded), top to bottom.
  std::vector<grid::PVirtualNode> ShownNodes() const;
  int RowsShown() const;
  // The row at the top, kept between the first row and the last full page.
  void ScrollToRow(const std::vector<grid::PVirtualNode>& shown, int top);
  void ScrollToCentre(grid::PVirtualNode node);
  // One node up (-1) or down (1), as one wheel message scrolls.
  void ScrollByNode(int step);
  void EditKeyDown(uint16_t& key);
  void PaintName(vcl::TCanvas& canvas, grid::PVirtualNode node, const vcl::TRect& cell);

  grid::TVirtualStringTree* vstGroup_ = nullptr;
  controls::TNuvUnicodeEdit* edtUserInput_ = nullptr;
  int widest_ = 0;
  std::vector<std::string> words_;
  grid::PVirtualNode match_ = nullptr;
  std::string nullCaption_ = "请选择";
};

}  // namespace velquor
