// A picture for people to look at (kit_drop_downs.png in the build folder): a month of the date edit's
// open calendar, and a pop-up menu control with its list of actions open and one row under the pointer.
// Its pixels are checked where the look is defined.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/calendar_form.h"
#include "controls/tests/date_edit_button.h"
#include "controls/date_edit.h"
#include "controls/pop_menu_control.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/form.h"
#include "vcl/form_renderer.h"
#include "vcl/input_dispatcher.h"
#include "vcl/panel.h"
#include "vcl/surface.h"
#include "vcl/test_driver.h"

namespace controls {
namespace {

constexpr vcl::TColor kFormColor = 0xF2F2F2;

class DropDownsPngTest : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 360, 360);
    form->SetColor(kFormColor);
    edit = vcl::Create<TjwQuillonDateEdit>(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(16, 16, 140, 30);
    edit->SetDateFmt("yyyy-mm-dd");
    edit->SetDate(rtl::EncodeDate(2026, 1, 20));
    pop = vcl::Create<TPopControl>(form.get());
    pop->SetParent(form.get());
    pop->SetBounds(200, 16, 120, 32);
    pop->SetText("导出");
    for (const char* caption : {"导出Excel", "导出PDF", "打印"}) {
      auto entry = std::make_unique<TPopRec>();
      entry->Caption = caption;
      entry->Enabled = std::string(caption) != "打印";
      pop->AddItem(std::move(entry));
    }
    form->Show();
    driver.Focus(*pop);  // a focused date edit with text would clear it at the button
  }

  rtl::VirtualClock clock;  // today is 2026-01-05
  rtl::ScopedClock scoped{clock};
  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TjwQuillonDateEdit* edit = nullptr;
  TPopControl* pop = nullptr;
};

TEST_F(DropDownsPngTest, OpenCalendarAndActionList) {
  ClickDateEditButton(*edit);
  TjwXPCalendarForm& calendar = edit->CalendarForm();
  ASSERT_TRUE(calendar.Visible());
  vcl::Surface withCalendar = vcl::RenderToSurface(*form);
  const vcl::TPoint c = form->ScreenToClient(calendar.ClientOrigin());

  // The calendar's rounded corners show the form below; its frame is the light grey line.
  EXPECT_EQ(withCalendar.Pixel(c.X, c.Y), kFormColor);
  EXPECT_EQ(withCalendar.Pixel(c.X + calendar.Width() / 2, c.Y + 1), 15263204);
  // The selected day (Tuesday 20th) has its round blue mark, the text in white over it.
  const vcl::TRect selected = calendar.CellRect(2, 3);
  const vcl::TPoint s = form->ScreenToClient(calendar.DateArea().ClientToScreen(
      {(selected.Left + selected.Right) / 2, selected.Top + 4}));
  EXPECT_EQ(withCalendar.Pixel(s.X, s.Y), 16418114);
  EXPECT_EQ(calendar.YearText(), "2026年  ");
  // The arrows point outwards: the previous month's apex on its left, the next month's on its right.
  vcl::TControl& prev = calendar.PrevMonthArrow();
  vcl::TControl& next = calendar.NextMonthArrow();
  const vcl::TPoint prevApex = form->ScreenToClient(prev.ClientToScreen({8, 14}));
  const vcl::TPoint nextApex = form->ScreenToClient(next.ClientToScreen({12, 14}));
  EXPECT_EQ(withCalendar.Pixel(prevApex.X, prevApex.Y), 7500402);
  EXPECT_EQ(withCalendar.Pixel(nextApex.X, nextApex.Y), 7500402);
  // While the calendar shows, the box's border is the focus colour.
  EXPECT_EQ(withCalendar.Pixel(16 + 70, 16), 16418114);

  vcl::InputDispatcher().Click(*form, 340, 340);  // closes the calendar
  ASSERT_FALSE(calendar.Visible());
  driver.Click(*pop);
  TFrmPopMenuControl& list = pop->PopForm();
  ASSERT_TRUE(list.Visible());
  const vcl::TPoint row = form->ScreenToClient(list.Row(0).ClientToScreen({30, 5}));
  vcl::InputDispatcher().MouseMove(*form, row.X, row.Y);
  vcl::Surface withList = vcl::RenderToSurface(*form);
  const vcl::TPoint l = form->ScreenToClient(list.ClientOrigin());
  EXPECT_EQ(withList.Pixel(l.X, l.Y + 5), 15461355);
  EXPECT_EQ(withList.Pixel(l.X + 1, l.Y + 5), 14210004);
  EXPECT_EQ(withList.Pixel(row.X, row.Y), 16381684);  // the row under the pointer
  const vcl::TPoint other = form->ScreenToClient(list.Row(1).ClientToScreen({4, 4}));
  EXPECT_EQ(withList.Pixel(other.X, other.Y), vcl::clWhite);

  // Both pictures side by side in one file.
  vcl::Surface both(withCalendar.Width() * 2 + 10, withCalendar.Height());
  both.Clear(vcl::clWhite);
  for (int y = 0; y < withCalendar.Height(); ++y) {
    for (int x = 0; x < withCalendar.Width(); ++x) {
      both.SetPixel(x, y, withCalendar.Pixel(x, y));
      both.SetPixel(withCalendar.Width() + 10 + x, y, withList.Pixel(x, y));
    }
  }
  both.SavePng(std::string(M7_BIN_DIR) + "/kit_drop_downs.png");
}

}  // namespace
}  // namespace controls
