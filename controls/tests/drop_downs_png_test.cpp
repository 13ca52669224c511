// A picture for people to look at (kit_drop_downs.png in the build folder): a month of the date edit's
// open calendar, and a pop-up menu control with its list of actions open and one row under the pointer.
// Its pixels are checked where the look is defined.
#include <gtest/gtest.h>

#include <string>

#include "controls/tests/date_edit_button.h"
#include "controls/tests/drop_downs_fixture.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"

namespace controls {
namespace {

class DropDownsPngTest : public DropDownsFixture {
protected:
  void SetUp() override {
    MakeForm(360, 200);
    form->Show();
    driver.Focus(*pop);  // a focused date edit with text would clear it at the button
  }
};

TEST_F(DropDownsPngTest, OpenCalendarAndActionList) {
  ClickDateEditButton(*edit);
  TjwXPCalendarForm& calendar = edit->CalendarForm();
  ASSERT_TRUE(calendar.Visible());
  vcl::Surface withCalendar = vcl::RenderToSurface(*form);
  ExpectOpenCalendarLook(withCalendar, *form, calendar);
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
  const vcl::TPoint row = OpenListOverFirstRow();
  TFrmPopMenuControl& list = pop->PopForm();
  vcl::Surface withList = vcl::RenderToSurface(*form);
  ExpectOpenListLook(withList, *form, list, row);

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
