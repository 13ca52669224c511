/*
 * Ties a drop-down box to the pop-up form that holds the group tree. The constructor creates the
 * form, hooks its callbacks and loads the tree; a choice comes back through GroupChosen, which
 * updates text, ids and listener. Two states are kept apart: selected_ is the group really chosen,
 * while selectedGroupId_ is the id last chosen or asked for.
 */
#include "velquor/widgets/pop_group_tree.h"

#include "grid/virtual_string_tree.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/driver_actions.h"
#include "velquor/widgets/group_levels.h"
#include "velquor/widgets/pop_group_tree_driver.h"
#include "velquor/widgets/wide_text_fit.h"

namespace velquor {

namespace {
constexpr char kNoGroup[] = "请选择";
constexpr char kSearchHint[] = "可录入分组名模糊查询，使用键盘方向键在多个匹配中切换\r\n按Esc键清空录入、按回车键选中匹配";

// Scripts and tests pick groups as a person would; taken back when the plug-in goes.
struct GroupPickRegistration {
  GroupPickRegistration() { vcl::driver::RegisterPickAction<TPopGroupTree>(&PickGroup); }
  ~GroupPickRegistration() { vcl::driver::PickActions().Unregister(cls); }
  // Initialised before the constructor body runs, so the class object is built first and, as a
  // function's static, destroyed after this registration.
  const rtl::ClassRef& cls = TPopGroupTree::StaticClass();
} groupPickRegistration;
}  // namespace

TPopGroupTree::TPopGroupTree(vcl::TComponent* owner) : controls::TDropDownBox(owner) {
  Font().SetSize(11);
  // "请选择" is drawn in the control's own font colour, as a chosen group's name is.
  SetText(kNoGroup);
  SetHint(kSearchHint);
  SetShowHint(true);
  // Set on the application, so it holds for other controls' hints as well.
  vcl::Application->SetHintHidePause(13000);
  form_.reset(new TFrmGroupTree());
  form_->AfterConstruction();
  form_->SetPopupOwner(this);
  form_->MaxGroupLevel = MaxGroupLevelOfRunningApp();
  form_->OnChosen = [this](const TGroupInfo& group) { GroupChosen(group); };
  form_->OnHidden = [this] { Invalidate(); };
  form_->OnTyped = [this] { Invalidate(); };
  form_->LoadTree();
}

TPopGroupTree::~TPopGroupTree() {
  // The callbacks capture this. They are dropped before Hide, so that hiding the form cannot call
  // Invalidate on a box being destroyed.
  if (!form_) return;
  form_->OnChosen = nullptr;
  form_->OnHidden = nullptr;
  form_->OnTyped = nullptr;
  form_->Hide();
}

const vcl::TComponentClass& TPopGroupTree::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TPopGroupTree>("TPopGroupTree", &controls::TDropDownBox::StaticClass());
  return cls;
}

void TPopGroupTree::SetNullGroupCaption(const std::string& caption) {
  nullGroupCaption_ = caption;
  form_->SetNullCaption(caption);
}

void TPopGroupTree::ClearSelection() {
  selected_.reset();
  SetText(kNoGroup);
  // Returns at once when the id is already -1, which is why selected_ and the text are reset
  // separately above.
  SelectGroupById(-1);
}

void TPopGroupTree::SelectGroupById(int id) {
  // A repeated id does not reach the form. This method leaves selected_ alone; GroupChosen sets
  // it.
  if (id == selectedGroupId_) return;
  selectedGroupId_ = id;
  form_->SelectById(id);
}

void TPopGroupTree::ReloadTree() { form_->LoadTree(); }

void TPopGroupTree::GroupChosen(const TGroupInfo& group) {
  // Taken before selected_ is replaced: going from group 5 to 9 reports (5, 9), a first choice
  // (-1, 9).
  const int previousId = selected_ ? selected_->Id : -1;
  selected_.reset();
  // The "none" entry returns early, so OnSelectionChange is not called and selectedGroupId_ keeps
  // its value.
  if (!group.IsGroup) {
    SetText(nullGroupCaption_);
    return;
  }
  // The box owns a copy, so SelectedGroup() does not depend on the tree's own data.
  selected_ = std::make_unique<TGroupInfo>(group);
  SetText(group.FullName);
  selectedGroupId_ = group.Id;
  if (OnSelectionChange) OnSelectionChange(previousId, group.Id);
}

void TPopGroupTree::Click() {
  controls::TDropDownBox::Click();
  // A click on an open box closes it; a tree without nodes is not opened.
  if (form_->Visible()) {
    form_->Hide();
  } else if (form_->vstGroup().RootNodeCount() > 0) {
    form_->PlaceBelow(*this);
    form_->Show();
  }
  Invalidate();
}

bool TPopGroupTree::PopupOpen() const { return form_ && form_->Visible(); }

std::string TPopGroupTree::FittedText(vcl::TCanvas& canvas, int maxWidth) const {
  const std::string typed = PopupOpen() ? form_->TypedText() : std::string();
  return FitWideText(canvas, typed.empty() ? Text() : typed, maxWidth, false);
}

}  // namespace velquor
