// A view's list of actions filled from its pop-up menu, the chosen entry clicking its menu item, and the
// date edit's font.
#include "velquor/widgets/pop_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "controls/pop_menu_control.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/testing/test_driver.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {
namespace {

// A shown form with a pop control and a menu of three items owned by the form, as the designer makes them:
// "导出Excel", a hidden "导出PDF" and a disabled "打印".
class PopListFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 400, 300);
    pop = vcl::Create<controls::TPopControl>(form.get());
    pop->SetParent(form.get());
    pop->SetBounds(20, 20, 120, 32);
    menu = vcl::Create<vcl::TPopupMenu>(form.get());
    AddItem("miExcel", "导出Excel", true, true);
    AddItem("miPdf", "导出PDF", false, true);
    AddItem("miPrint", "打印", true, false);
    form->Show();
  }

  void AddItem(const std::string& name, const std::string& caption, bool visible, bool enabled) {
    auto* item = vcl::Create<vcl::TMenuItem>(form.get());
    item->SetName(name);
    item->SetCaption(caption);
    item->SetVisible(visible);
    item->SetEnabled(enabled);
    item->OnClick = [this, name](vcl::TObject*) { clicked.push_back(name); };
    menu->Items().Add(item);
  }

  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  controls::TPopControl* pop = nullptr;
  vcl::TPopupMenu* menu = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(PopListFixture, EntriesCopyTheItemsAndStayWithTheControlWhenTheListIsFreed) {
  TPopList list;
  EXPECT_EQ(FillPopListFromMenu(list, *menu, *pop), 2);
  const auto& owned = pop->PopForm().Entries();
  ASSERT_EQ(owned.size(), 3u);
  ASSERT_EQ(list.size(), 3u);
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], owned[i].get()) << i;
  EXPECT_EQ(list[0]->Caption, "导出Excel");
  EXPECT_EQ(list[1]->Name, "miPdf");
  EXPECT_FALSE(list[1]->Visible);
  EXPECT_TRUE(list[1]->Enabled);
  EXPECT_TRUE(list[2]->Visible);
  EXPECT_FALSE(list[2]->Enabled);

  // A second menu appends; the answer is the last index of the whole list.
  vcl::TPopupMenu* more = vcl::Create<vcl::TPopupMenu>(form.get());
  more->Items().Add(vcl::Create<vcl::TMenuItem>(form.get()));
  EXPECT_EQ(FillPopListFromMenu(list, *more, *pop), 3);
  vcl::TPopupMenu* empty = vcl::Create<vcl::TPopupMenu>(form.get());
  TPopList none;
  EXPECT_EQ(FillPopListFromMenu(none, *empty, *pop), -1);

  FreePopList(list);
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(owned.size(), 4u);
  EXPECT_EQ(owned[0]->Caption, "导出Excel");  // still alive and listed when the control opens
  driver.Click(*pop);
  EXPECT_EQ(pop->PopForm().RowCount(), 3);  // the hidden one is not listed
}

TEST_F(PopListFixture, AChosenEntryClicksTheMenuItemOfItsExactName) {
  TPopList list;
  FillPopListFromMenu(list, *menu, *pop);
  pop->OnPopSelect = [this](vcl::TObject*, const controls::TPopRec* data) { ClickMenuItemByName(*form, data); };
  driver.Click(*pop);
  driver.Click(*pop->PopForm().Row(0).Controls(0));
  EXPECT_EQ(clicked, std::vector<std::string>{"miExcel"});

  clicked.clear();
  controls::TPopRec entry;
  for (const char* name : {"miexcel", "", "miNone"}) {
    entry.Name = name;
    ClickMenuItemByName(*form, &entry);
  }
  ClickMenuItemByName(*form, nullptr);
  EXPECT_TRUE(clicked.empty());

  // The handler runs as it is, also for a disabled item; an item without one is passed over quietly.
  entry.Name = "miPrint";
  ClickMenuItemByName(*form, &entry);
  EXPECT_EQ(clicked, std::vector<std::string>{"miPrint"});
  static_cast<vcl::TMenuItem*>(form->FindComponent("miPrint"))->OnClick = nullptr;
  ClickMenuItemByName(*form, &entry);
  EXPECT_EQ(clicked.size(), 1u);
}

TEST(DateEditFontTest, OnlyTheInnerEditTakesTheFont) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  auto* edit = vcl::Create<controls::TjwQuillonDateEdit>(form.get());
  edit->SetParent(form.get());
  const vcl::TFont before = edit->Font();
  SetDateEditFont(*edit, "黑体", 13, 0x0000FF);
  const vcl::TFont& inner = edit->EditControl().Font();
  EXPECT_EQ(inner.Name(), "黑体");
  EXPECT_EQ(inner.Size(), 13);
  EXPECT_EQ(inner.Color(), vcl::TColor(0x0000FF));
  EXPECT_TRUE(edit->Font().SameAs(before));
}

}  // namespace
}  // namespace velquor
