/*
 * Joins the drop-down box to its search pop-up. LoadTree hands the loader and keys down to the
 * form; choices and clearings come back through OnPicked to ItemPicked, which updates the kept
 * item, the text and the hint before telling the owner. The box holds its own copy of the chosen
 * item, so a rebuilt tree does not affect it.
 */
#include "controls/pop_search_tree/pop_search_tree.h"

namespace controls {

TPopSearchTree::TPopSearchTree(vcl::TComponent* owner) : TDropDownBox(owner) {
  form_.reset(new TFrmSearchTree());
  form_->AfterConstruction();
  form_->SetPopupOwner(this);
  form_->OnHidden = [this] { Invalidate(); };
  form_->OnPicked = [this](const nlohmann::json* item, const std::string& text) { ItemPicked(item, text); };
}

TPopSearchTree::~TPopSearchTree() {
  if (form_) {
    // Hiding fires OnHidden, which would repaint a box that is being destroyed, so the callbacks
    // are cut first.
    form_->OnHidden = nullptr;
    form_->OnPicked = nullptr;
    form_->Hide();
  }
}

const vcl::TComponentClass& TPopSearchTree::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TPopSearchTree>("TPopSearchTree", &TDropDownBox::StaticClass());
  return cls;
}

// The form works on copies, so a changed loader or key counts only after the next call.
void TPopSearchTree::LoadTree() {
  form_->TreeLoader = TreeLoader;
  form_->CaptionKey = CaptionKey;
  form_->ValueKey = ValueKey;
  form_->Reload(std::string());
}

void TPopSearchTree::SetSelectedItem(const nlohmann::json& item) {
  selected_ = std::make_unique<nlohmann::json>(item);
  // A node that gets picked comes back through ItemPicked, which replaces the copy kept above and
  // fires OnSelectTreeItem. Without a match the given item stays and the text is unchanged.
  form_->SelectByValue(item);
}

void TPopSearchTree::ItemPicked(const nlohmann::json* item, const std::string& text) {
  selected_ = item ? std::make_unique<nlohmann::json>(*item) : nullptr;
  SetText(text);
  SetHint(text);
  if (OnSelectTreeItem) OnSelectTreeItem(item, text);
}

void TPopSearchTree::ToggleDropDown() {
  if (form_->Visible()) {
    form_->Hide();
    return;
  }
  form_->PlaceUnder(*this);
  form_->Show();
  Invalidate();
}

void TPopSearchTree::Click() {
  TDropDownBox::Click();
  ToggleDropDown();
}

bool TPopSearchTree::PopupOpen() const { return form_ && form_->Visible(); }

}  // namespace controls
