/*
 * Checks a list box's selection, its click events and the mapping between rows and points. The
 * fixture fills the list with five items and counts OnClick calls, so tests can tell selection
 * made by code from selection made by the user. Selected items are followed through clicks with
 * Shift and Ctrl and through changes to the item list itself. The last two tests work out row
 * positions with and without a border, and how far the list scrolls to show a clicked item.
 */
#include "vcl/controls/list_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/virtual_keys.h"

namespace vcl {
namespace {

class ListBoxFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(10, 10, 100, 200);
    list->Items().SetCommaText("a,b,c,d,e");
    list->OnClick = [this](TObject*) { ++clicks; };
    form->Show();
  }
  // Lists the selected positions in rising order, whatever order they were selected in.
  std::vector<int> SelectedIndexes() const {
    std::vector<int> indexes;
    for (int i = 0; i < list->Items().Count(); ++i) {
      if (list->Selected(i)) indexes.push_back(i);
    }
    return indexes;
  }

  std::unique_ptr<TForm, Freer> form;
  TListBox* list = nullptr;
  int clicks = 0;
};

TEST_F(ListBoxFixture, OnClickFollowsTheUsersSelectionOnly) {
  list->SetItemIndex(1);
  // Without MultiSelect this moves ItemIndex as well, and being done by code it raises no click.
  list->SetSelected(3, true);
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(clicks, 0);
  list->ClickItem(2);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_TRUE(list->Focused());
  // The key reaches the list because ClickItem gave it the focus. It counts as a user's choice,
  // making the second click.
  InputDispatcher().Key(*form, VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list->SelCount(), -1);  // as the original answers without MultiSelect
  EXPECT_THROW(list->ClickItem(5), rtl::EOutOfRange);
}

TEST_F(ListBoxFixture, ExtendedMultiSelectByClicksWithShiftKeys) {
  list->SetMultiSelect(true);
  list->ClickItem(1);
  // Shift selects from the last plain click, 1, up to 3. Ctrl then takes item 2 out again but
  // leaves the focus on it.
  list->ClickItem(3, {ssShift});
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{1, 2, 3}));
  list->ClickItem(2, {ssCtrl});
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{1, 3}));
  EXPECT_EQ(list->ItemIndex(), 2);  // the focus, apart from the selection
  list->ClickItem(0);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{0}));
  list->SetExtendedSelect(false);  // every click toggles
  // Starting from {0}, clicking 4 gives {0, 4} and clicking 0 takes it out again, leaving {4}.
  list->ClickItem(4);
  list->ClickItem(0);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{4}));
  EXPECT_EQ(list->SelCount(), 1);
  EXPECT_EQ(clicks, 6);
}

TEST_F(ListBoxFixture, SelectionFollowsItsEntries) {
  list->SetMultiSelect(true);
  list->SetSelected(1, true);  // b
  list->SetSelected(3, true);  // d
  // Selection belongs to the entry and not to its position: in z a b c d e, b has moved from 1 to
  // 2 and d from 3 to 4.
  list->Items().Insert(0, "z");
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{2, 4}));
  list->Items().Delete(2);  // b goes
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{3}));
  list->Items().SetStrings(3, "D");  // replaced in place
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{3}));
  list->SetSorted(true);  // a c D e z
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{2}));
  list->Clear();
  EXPECT_EQ(list->SelCount(), 0);
}

TEST_F(ListBoxFixture, RowsLieUnderTheirItems) {
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemHeight(20);
  EXPECT_EQ(list->ItemAtPos({5, 1}, true), 0);
  // The border takes one pixel, so row 2 covers y from 41 to 60. The five rows end at 101, and y =
  // 150 lies below them: -1 when an existing item is asked for, otherwise the item count, 5.
  EXPECT_EQ(list->ItemAtPos({5, 45}, true), 2);
  EXPECT_EQ(list->ItemAtPos({5, 150}, true), -1);
  EXPECT_EQ(list->ItemAtPos({5, 150}, false), 5);
  EXPECT_EQ(list->ItemRect(1), Bounds(1, 21, 98, 20));
  // 62 less two border pixels leaves 60, or three rows of 20. Showing item 4 as the last of three
  // puts item 2 at the top.
  list->SetHeight(62);  // three rows
  list->ClickItem(4);
  EXPECT_EQ(list->TopIndex(), 2);
  EXPECT_EQ(list->ItemIndex(), 4);
}

TEST_F(ListBoxFixture, WithoutBorderRowsStartAtTheEdge) {
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemHeight(20);
  list->SetBorderStyle(bsNone);
  EXPECT_EQ(list->ItemRect(1), Bounds(0, 20, 100, 20));
  EXPECT_EQ(list->ItemAtPos({0, 0}, true), 0);
  // Without the border, y = 40 is exactly the first pixel of row 2.
  EXPECT_EQ(list->ItemAtPos({5, 40}, true), 2);
  list->SetHeight(60);  // three whole rows
  list->ClickItem(3);
  EXPECT_EQ(list->TopIndex(), 1);
}

}  // namespace
}  // namespace vcl
