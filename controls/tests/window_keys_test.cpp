// The kit's dialog buttons and grid editors on an X server (Xvfb), driven only by a person's keys and
// pointer through XTest: Enter and Esc press a dialog's default and cancel buttons; wages typed into a
// grid are taken by Tab and Enter as the grid shows them; a cell copied with Ctrl+C is what another
// program pastes; a click on a month cell drops its calendar.

// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/amount_text.h"
#include "controls/calendar_form.h"
#include "controls/grid_editors.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/number_text.h"
#include "vcl/controls/edit.h"

namespace controls {
namespace {

using vcl::display::testing::DisplayFixture;

// A password dialog of the kit: the password box with the focus, 确定 the default button, 取消 the
// cancel one.
class KitDialogKeysTest : public DisplayFixture {
protected:
  void Arrange() override {
    vcl::TForm& form = MakeForm(120, 100, 320, 140, "申报密码检验");
    password = Place<vcl::TEdit>(form, 20, 20, 200, 24);
    password->SetTabStop(true);
    ok = Button(form, "确定", 20);
    ok->SetDefault(true);
    cancel = Button(form, "取消", 120);
    cancel->SetCancel(true);
    ShowAndAwait(form);
    password->SetFocus();
  }
  TNuvSpeedButton* Button(vcl::TForm& form, const std::string& caption, int left) {
    auto* button = Place<TNuvSpeedButton>(form, left, 70, 76, 32);
    button->SetCaption(caption);
    button->OnClick = [this, caption](vcl::TObject*) { pressed.push_back(caption); };
    return button;
  }

  vcl::TEdit* password = nullptr;
  TNuvSpeedButton* ok = nullptr;
  TNuvSpeedButton* cancel = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(KitDialogKeysTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  TypeAscii("012345");
  Key(XK_Return);
  ASSERT_TRUE(PumpUntil([&] { return pressed.size() == 1; }));
  EXPECT_EQ(password->Text(), "012345");
  password->SetFocus();
  Key(XK_Escape);
  ASSERT_TRUE(PumpUntil([&] { return pressed.size() == 2; }));
  EXPECT_EQ(pressed, (std::vector<std::string>{"确定", "取消"}));
}

// A wage grid as the views have it: the wage column takes typed digits, the view shows a taken wage as
// an amount; the month column picks its month from a calendar; the document numbers are only read.
class KitGridWindowTest : public DisplayFixture {
protected:
  void Arrange() override {
    RegisterKitGridEditors();
    form = &MakeForm(100, 80, 460, 220, "新参保职工缴费工资申报");
    wages = Place<grid::TAdvStringGrid>(*form, 10, 10, 440, 180);
    wages->SetColCount(4);
    wages->SetRowCount(3);
    wages->SetColWidths(3, 120);
    wages->SetOptions(wages->Options().Include(grid::goEditing).Include(grid::goTabs));
    const char* texts[2][4] = {{"", "所属期", "证件号码", "工资"}, {"1", "2026-11", "44030119900307003X", ""}};
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 4; ++col) wages->SetCells(col, row, texts[row][col]);
    }
    wages->OnCanEditCell = [](vcl::TObject*, int, int col, bool& can) { can = col == 3 || col == 1; };
    wages->OnGetEditorType = [](vcl::TObject*, int col, int, grid::TEditorType& kind) {
      kind = col == 1 ? grid::edjwQuillonDateEdit : grid::edFloat;
    };
    wages->OnCellValidate = [](vcl::TObject*, int col, int, std::string& value, bool& valid) {
      if (col == 3 && !value.empty()) value = common::GroupedAmountText(rtl::StrToFloat(value));
      valid = true;
    };
    ShowAndAwait(*form);
  }
  void TearDown() override {
    DisplayFixture::TearDown();
    UnregisterKitGridEditors();
  }
  void ClickCell(int col, int row) {
    const vcl::TRect cell = wages->CellRect(col, row);
    Click(*form, wages->Left() + (cell.Left + cell.Right) / 2, wages->Top() + (cell.Top + cell.Bottom) / 2);
  }

  vcl::TForm* form = nullptr;
  grid::TAdvStringGrid* wages = nullptr;
};

TEST_F(KitGridWindowTest, WagesTypedAreTakenByTabAndEnterAsTheGridShowsThem) {
  ClickCell(3, 1);
  ASSERT_TRUE(PumpUntil([&] { return wages->Col() == 3 && wages->Row() == 1; }));
  TypeAscii("6800");
  ASSERT_TRUE(PumpUntil([&] { return wages->EditMode(); }));
  Key(XK_Tab);
  ASSERT_TRUE(PumpUntil([&] { return wages->Cells(3, 1) == "6,800.00"; })) << wages->Cells(3, 1);
  EXPECT_FALSE(wages->EditMode());
  ClickCell(3, 2);
  ASSERT_TRUE(PumpUntil([&] { return wages->Row() == 2; }));
  TypeAscii("7200.5");
  ASSERT_TRUE(PumpUntil([&] { return wages->EditMode(); }));
  Key(XK_Return);
  EXPECT_TRUE(PumpUntil([&] { return wages->Cells(3, 2) == "7,200.50"; })) << wages->Cells(3, 2);
}

TEST_F(KitGridWindowTest, ACellCopiedWithCtrlCIsWhatAnotherProgramPastes) {
  Atom clipboard = XInternAtom(person, "CLIPBOARD", False);
  XFixesSelectSelectionInput(listener, DefaultRootWindow(listener), clipboard, XFixesSetSelectionOwnerNotifyMask);
  ClickCell(2, 1);
  ASSERT_TRUE(PumpUntil([&] { return wages->Col() == 2 && wages->Row() == 1; }));
  Key(XK_c, {XK_Control_L});
  ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(person, clipboard) != None; }));
  EXPECT_EQ(PastedElsewhere(), "44030119900307003X");
}

TEST_F(KitGridWindowTest, AClickThatStartsAMonthCellsEditingDropsItsCalendar) {
  auto& month = dynamic_cast<TGridjwQuillonDateEdit&>(*wages->CellEditor(grid::edjwQuillonDateEdit));
  ClickCell(1, 1);  // the current cell: its editing starts with this click
  ASSERT_TRUE(PumpUntil([&] { return month.Visible(); }));
  EXPECT_TRUE(PumpUntil([&] { return month.CalendarForm().Visible(); }));
}

}  // namespace
}  // namespace controls
