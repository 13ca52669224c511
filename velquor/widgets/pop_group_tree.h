#pragma once
// TPopGroupTree: the group selector. A box that drops down the company's group tree (TFrmGroupTree); typing
// while it is open searches the names, and choosing a group shows its full name.

#include <functional>
#include <memory>
#include <string>

#include "controls/drop_down_box/drop_down_box.h"
#include "velquor/widgets/group_tree_form.h"
#include "velquor/core/group_info.h"

namespace velquor {

using TOnSelectionChange = std::function<void(int previousId, int newId)>;

class TPopGroupTree : public controls::TDropDownBox {
public:
  explicit TPopGroupTree(vcl::TComponent* owner);
  ~TPopGroupTree() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  const std::string& NullGroupCaption() const { return nullGroupCaption_; }
  void SetNullGroupCaption(const std::string& caption);
  // The chosen group, null when none.
  const TGroupInfo* SelectedGroup() const { return selected_.get(); }
  // The chosen group's id, -1 when none: what a query filters by.
  int PickedGroupId() const { return selected_ ? selected_->Id : -1; }
  // The id last chosen or asked for; picking the "none" entry keeps it, so it is no query condition.
  int SelectedGroupId() const { return selectedGroupId_; }

  void ClearSelection();
  void SelectGroupById(int id);
  void ReloadTree();
  TFrmGroupTree& PopForm() { return *form_; }

  TOnSelectionChange OnSelectionChange;

  void Click() override;

protected:
  bool PopupOpen() const override;
  // The typed search text while the pop-up is open, else the box's text, cut with "...".
  std::string FittedText(vcl::TCanvas& canvas, int maxWidth) const override;

private:
  void GroupChosen(const TGroupInfo& group);

  std::string nullGroupCaption_ = "请选择";
  std::unique_ptr<TGroupInfo> selected_;
  int selectedGroupId_ = -1;
  std::unique_ptr<TFrmGroupTree, vcl::Freer> form_;
};

}  // namespace velquor
