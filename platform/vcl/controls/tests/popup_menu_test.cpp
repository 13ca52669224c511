/*
 * Builds a small pop-up menu, three items with one sub-item under the last, and checks finding,
 * choosing, checking and removing items. The form owns the menu and its items, while
 * SetParentComponent gives the items their place in the menu tree, so the two relations can change
 * separately. Items report their clicks by name in a shared list. No user is needed: Popup returns
 * at once and the tests click the items themselves.
 */
#include "vcl/controls/popup_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/form.h"

namespace vcl {
namespace {

class PopupMenuFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    menu = new TPopupMenu(form.get());
    copy = Item("mniCopy", "复制(&C)");
    paste = Item("mniPaste", "&Paste");
    more = Item("mniMore", "More");
    copy->SetParentComponent(menu);
    paste->SetParentComponent(menu);
    more->SetParentComponent(menu);
    sub = Item("mniSub", "A && B");
    sub->SetParentComponent(more);
  }
  TMenuItem* Item(const std::string& name, const std::string& caption) {
    auto* item = new TMenuItem(form.get());
    item->SetName(name);
    item->SetCaption(caption);
    // The name is captured by value, since the parameter is gone by the time the item is clicked.
    item->OnClick = [this, name](TObject*) { clicked.push_back(name); };
    return item;
  }

  std::unique_ptr<TForm, Freer> form;
  TPopupMenu* menu = nullptr;
  TMenuItem *copy = nullptr, *paste = nullptr, *more = nullptr, *sub = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(PopupMenuFixture, ItemsAreFoundByCaptionWithoutAcceleratorMarks) {
  EXPECT_EQ(menu->Items().Count(), 3);
  EXPECT_EQ(menu->Items().Find("复制(C)"), copy);
  // Letter case does not matter in a search, nor does an accelerator mark that either side lacks.
  EXPECT_EQ(menu->Items().Find("PASTE"), paste);
  EXPECT_EQ(menu->Items().Find("&paste"), paste);
  EXPECT_EQ(menu->Items().Find("missing"), nullptr);
  EXPECT_EQ(more->Find("a && b"), sub);  // the wanted caption loses its marks as well
  EXPECT_EQ(sub->Parent(), more);
  // A single mark is dropped and a doubled one becomes one literal character.
  EXPECT_EQ(StripHotkey("&File && &Edit"), "File & Edit");
}

TEST_F(PopupMenuFixture, PopupIsRecordedAndAChosenItemClicks) {
  TComponent* popupFor = nullptr;
  menu->OnPopup = [&](TObject*) { popupFor = menu->PopupComponent(); };
  // The component must be set before Popup, because the OnPopup handler reads it during that call.
  menu->SetPopupComponent(form.get());
  menu->Popup(120, 80);
  EXPECT_EQ(popupFor, form.get());
  EXPECT_EQ(menu->PopupPoint(), (TPoint{120, 80}));
  EXPECT_EQ(menu->PopupCount(), 1);

  paste->SetEnabled(false);
  menu->Items().Find("复制(C)")->Click();
  paste->Click();  // disabled: nothing
  sub->Click();
  // A click on the sub-item runs its own handler and not that of its parent.
  EXPECT_EQ(clicked, (std::vector<std::string>{"mniCopy", "mniSub"}));
}

TEST_F(PopupMenuFixture, CheckingFollowsAutoCheckAndRadioGroups) {
  copy->SetAutoCheck(true);
  copy->Click();
  EXPECT_TRUE(copy->Checked());
  copy->Click();
  EXPECT_FALSE(copy->Checked());
  for (TMenuItem* item : {copy, paste, more}) {
    item->SetRadioItem(true);
    item->SetGroupIndex(1);
  }
  // Moving this item to group 2 lets it stay checked when another is checked in group 1.
  more->SetGroupIndex(2);
  copy->SetChecked(true);
  more->SetChecked(true);
  paste->SetChecked(true);
  EXPECT_FALSE(copy->Checked());
  EXPECT_TRUE(paste->Checked());
  EXPECT_TRUE(more->Checked());  // another group
}

TEST_F(PopupMenuFixture, FreeingItemsKeepsTheTreeSound) {
  more->Free();  // and its sub-item with it
  EXPECT_EQ(menu->Items().Count(), 2);
  EXPECT_EQ(form->FindComponent("mniSub"), nullptr);
  // Remove detaches an item without freeing it, so paste can be inspected here and added again
  // below.
  menu->Items().Remove(paste);
  EXPECT_EQ(menu->Items().IndexOf(paste), -1);
  EXPECT_EQ(paste->Parent(), nullptr);
  EXPECT_THROW(menu->Items().Items(5), rtl::EOutOfRange);
  copy->SetParentComponent(form.get());  // no menu: stays where it is
  EXPECT_EQ(copy->Parent(), &menu->Items());
  copy->Add(paste);
  // Paste already sits under copy, so the reverse would close a loop in the tree.
  EXPECT_THROW(paste->Add(copy), EInvalidOperation);  // would hold itself
  form.reset();  // frees menu and items in any order
}

TEST_F(PopupMenuFixture, LayoutTextSetsItemProperties) {
  copy->SetPropText("Caption", "剪切");
  copy->SetPropText("Visible", "False");
  copy->SetPropText("GroupIndex", "3");
  EXPECT_EQ(copy->Caption(), "剪切");
  EXPECT_FALSE(copy->Visible());
  EXPECT_EQ(copy->GroupIndex(), 3);
  // The event is found by name as a pointer to a notify handler, the form in which a caller can
  // assign to it.
  EXPECT_TRUE(std::holds_alternative<TNotifyEvent*>(copy->FindEvent("OnClick")));
  EXPECT_TRUE(std::holds_alternative<TNotifyEvent*>(menu->FindEvent("OnPopup")));
}

}  // namespace
}  // namespace vcl
