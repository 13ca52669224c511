#pragma once
// TPopSearchTree: a one-line box with a chevron that drops down a searchable tree of JSON items
// (TFrmSearchTree). The owner gives the loader, the member shown (caption key) and the member that
// identifies an item (value key); the box shows the chosen item's text.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "controls/drop_down_box/drop_down_box.h"
#include "controls/pop_search_tree/search_tree_form.h"

namespace controls {

class TPopSearchTree : public TDropDownBox {
public:
  explicit TPopSearchTree(vcl::TComponent* owner);
  ~TPopSearchTree() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TTreeLoadFunc TreeLoader;
  std::string CaptionKey;
  std::string ValueKey;
  // Fired on every choice and on every clearing by typing (item null, text empty).
  TTreeItemPicked OnSelectTreeItem;
  // A load stopped at the pop-up's limits (TFrmSearchTree::kLoadStoppedText).
  std::function<void(const std::string& text)>& OnLoadStopped() { return form_->OnLoadStopped; }

  bool CanSelectBranch() const { return form_->CanSelectBranch; }
  void SetCanSelectBranch(bool value) { form_->CanSelectBranch = value; }
  // The chosen item, null when none.
  const nlohmann::json* SelectedItem() const { return selected_.get(); }

  // Hands the loader and keys to the pop-up and rebuilds its tree unfiltered.
  void LoadTree();
  // Keeps the item as the choice and picks the first node with its value, when there is one.
  void SetSelectedItem(const nlohmann::json& item);
  // Forgets the choice; the text stays.
  void ClearSelectedItem() { selected_.reset(); }
  void ItemPicked(const nlohmann::json* item, const std::string& text);
  void ToggleDropDown();

  TFrmSearchTree& PopForm() { return *form_; }
  void Click() override;

protected:
  bool PopupOpen() const override;

private:
  std::unique_ptr<nlohmann::json> selected_;
  std::unique_ptr<TFrmSearchTree, vcl::Freer> form_;
};

}  // namespace controls
