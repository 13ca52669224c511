#include "vcl/controls/combo_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/tests/focused_box_fixture.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/combo_box_messages.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"

namespace vcl {
namespace {

// The focused box holds three items; every event is logged.
class ComboFixture : public testing::FocusedBoxFixture<TComboBox> {
protected:
  void SetUp() override {
    FocusedBoxFixture::SetUp();
    box->SetBounds(10, 10, 120, 21);
    for (const char* item : {"apple", "berry", "banana"}) box->Items().Add(item);
    box->OnChange = [this](TObject*) { log.push_back("change " + std::to_string(box->ItemIndex())); };
    box->OnClick = [this](TObject*) { log.push_back("click"); };
    box->OnDropDown = [this](TObject*) { log.push_back("dropdown"); };
    box->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
  }

  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ComboFixture, CodeChangesFireNoEvents) {
  box->SetItemIndex(1);
  EXPECT_EQ(box->Text(), "berry");
  box->SetText("something else");
  box->SetItemIndex(-1);
  EXPECT_EQ(box->Text(), "");
  box->SetItemIndex(7);  // outside the items: none chosen
  EXPECT_EQ(box->ItemIndex(), -1);
  box->Perform(CB_SETCURSEL, 2, 0);
  EXPECT_EQ(box->Text(), "banana");
  box->Items().Add("cherry");
  box->SetDroppedDown(true);
  box->SetDroppedDown(false);
  EXPECT_EQ(log, (Log{"dropdown", "closeup"}));
}

TEST_F(ComboFixture, ChoosingFromTheListFiresClickThenChangeOrSelect) {
  box->ClickItem(2);
  box->ClickItem(2);  // the same item again: the list opens and closes, nothing is chosen
  EXPECT_EQ(box->Text(), "banana");
  EXPECT_EQ(log, (Log{"dropdown", "closeup", "click", "change 2", "dropdown", "closeup"}));
  log.clear();
  // With OnSelect set, a choice fires it instead of OnChange.
  box->OnSelect = [this](TObject*) { log.push_back("select " + std::to_string(box->ItemIndex())); };
  Key(VK_UP);
  Key(VK_UP);
  Key(VK_UP);  // already the first
  EXPECT_EQ(log, (Log{"click", "select 1", "click", "select 0"}));
  EXPECT_THROW(box->ClickItem(3), rtl::EOutOfRange);
}

// A person's press and release on a row of the open list pick it; a press elsewhere closes the list.
TEST_F(ComboFixture, APressAndReleaseOnARowOfTheOpenListPickIt) {
  form->SetBounds(0, 0, 400, 300);
  box->SetDroppedDown(true);
  const TRect list = box->PopupBounds();
  const TPoint third = form->ScreenToClient({list.Left + 10, list.Bottom - 3});
  InputDispatcher().Click(*form, third.X, third.Y);
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->Text(), "banana");
  EXPECT_EQ(log, (Log{"dropdown", "closeup", "click", "change 2"}));
  box->SetDroppedDown(true);
  InputDispatcher().Click(*form, 250, 150);
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->ItemIndex(), 2);
}

TEST_F(ComboFixture, TypingIntoTheEditPartChangesAndCompletes) {
  box->SetAutoComplete(false);
  Type(U"xy");
  EXPECT_EQ(box->Text(), "xy");
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(log, (Log{"change -1", "change -1"}));
  log.clear();

  box->SetText("");
  box->SetAutoComplete(true);
  Type(U"b");  // completes to the first item that begins with it, the rest selected
  EXPECT_EQ(box->Text(), "berry");
  EXPECT_EQ(box->SelText(), "erry");
  Type(U"a");
  EXPECT_EQ(box->Text(), "banana");
  EXPECT_EQ(box->ItemIndex(), 2);
  Type(U"x");  // no item begins with "bax": plain typing over the selected tail
  EXPECT_EQ(box->Text(), "bax");
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(log, (Log{"click", "change 1", "click", "change 2", "change -1"}));
}

TEST_F(ComboFixture, DropDownListRefusesTypedTextAndLooksItemsUp) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped(clock);
  box->SetStyle(csDropDownList);
  box->SetText("free text");  // not an item: refused
  EXPECT_EQ(box->Text(), "");
  Type(U"xyz");
  EXPECT_EQ(box->Text(), "");
  EXPECT_TRUE(log.empty());
  clock.Advance(600);
  Type(U"ba");  // typed together: the item that begins with "ba"
  EXPECT_EQ(box->Text(), "banana");
  clock.Advance(600);
  Type(U"a");  // later: a fresh beginning
  EXPECT_EQ(box->Text(), "apple");
  EXPECT_EQ(log, (Log{"click", "change 1", "click", "change 2", "click", "change 0"}));
  box->SetText("BERRY");  // code chooses the item of that text
  EXPECT_EQ(box->ItemIndex(), 1);
  EXPECT_EQ(box->Text(), "berry");
}

TEST_F(ComboFixture, ItemsCarryObjectsAndTheChoiceFollowsItsEntry) {
  TObject first, second, third;
  box->Items().Clear();
  box->AddItem("c", &first);
  box->AddItem("a", &second);
  box->AddItem("b", &third);
  box->SetItemIndex(0);  // "c"
  box->Items().Insert(0, "new");
  EXPECT_EQ(box->ItemIndex(), 1);
  box->SetSorted(true);  // a, b, c, new
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(box->ItemObject(2), &first);
  EXPECT_EQ(box->ItemObject(0), &second);
  box->Items().Delete(2);
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_TRUE(log.empty());
}

TEST_F(ComboFixture, KeysOpenAndCloseTheList) {
  Key(VK_F4);
  EXPECT_TRUE(box->DroppedDown());
  Key(win::VK_RETURN);
  EXPECT_FALSE(box->DroppedDown());
  Key(VK_DOWN, {ssAlt});
  EXPECT_TRUE(box->DroppedDown());
  form->Hide();  // leaving the box closes the list
  EXPECT_EQ(log, (Log{"dropdown", "closeup", "dropdown"}));
}

TEST_F(ComboFixture, DroppedWidthIsNeverNarrowerThanTheBox) {
  EXPECT_EQ(box->Perform(CB_GETDROPPEDWIDTH, 0, 0), 120);
  EXPECT_EQ(box->Perform(CB_SETDROPPEDWIDTH, 300, 0), 300);
  EXPECT_EQ(box->DroppedWidth(), 300);
  box->SetDroppedWidth(50);
  EXPECT_EQ(box->DroppedWidth(), 120);
}

TEST_F(ComboFixture, LayoutItemIndexWaitsForTheItems) {
  std::unique_ptr<TComboBox, Freer> loaded(vcl::Create<TComboBox>(nullptr));
  loaded->BeginLoading();
  loaded->SetPropText("Style", "csDropDownList");
  loaded->SetPropText("ItemIndex", "1");
  loaded->Items().SetText("请选择\r\n全部\r\n其他");
  loaded->Loaded();
  EXPECT_EQ(loaded->ItemIndex(), 1);
  EXPECT_EQ(loaded->Text(), "全部");
  EXPECT_EQ(loaded->GetPropText("Style"), "csDropDownList");
}

TEST_F(ComboFixture, OwnerDrawnBoxDrawsItsChosenItemThroughOnDrawItem) {
  box->SetStyle(csOwnerDrawFixed);
  box->SetItemIndex(1);
  std::vector<int> drawn;
  box->OnDrawItem = [&](TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
    drawn.push_back(index);
    EXPECT_EQ(control, box);
    EXPECT_TRUE(state.Contains(odComboBoxEdit));
    TCanvas* canvas = box->Canvas();
    ASSERT_NE(canvas, nullptr);
    canvas->Brush().SetColor(clLime);
    canvas->FillRect(rect);
  };
  Surface surface(140, 40);
  TCanvas canvas(surface);
  form->PaintTo(canvas, 0, 0);
  EXPECT_EQ(drawn, (std::vector<int>{1}));
  EXPECT_EQ(surface.Pixel(20, 20), clLime);     // the face
  EXPECT_NE(surface.Pixel(125, 20), clLime);    // the drop button
}

}  // namespace
}  // namespace vcl
