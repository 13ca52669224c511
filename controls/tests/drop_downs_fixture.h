#pragma once
// Test helper for pictures of the drop-downs: a shown form with a date edit at 2026-01-20 (today being
// 2026-01-05) and a pop-up control with three actions, the last disabled; and the checks of how the open
// calendar and the open list look in a picture of that form.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/calendar_form.h"
#include "controls/date_edit.h"
#include "controls/pop_menu_control.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/surface.h"
#include "vcl/testing/test_driver.h"

namespace controls {

constexpr vcl::TColor kDropDownsFormColor = 0xF2F2F2;

class DropDownsFixture : public ::testing::Test {
protected:
  // The form is width wide; the pop-up control stands at popLeft.
  void MakeForm(int width, int popLeft) {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, width, 360);
    form->SetColor(kDropDownsFormColor);
    edit = vcl::Create<TjwQuillonDateEdit>(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(16, 16, 140, 30);
    edit->SetDateFmt("yyyy-mm-dd");
    edit->SetDate(rtl::EncodeDate(2026, 1, 20));
    pop = vcl::Create<TPopControl>(form.get());
    pop->SetParent(form.get());
    pop->SetBounds(popLeft, 16, 120, 32);
    pop->SetText("导出");
    for (const char* caption : {"导出Excel", "导出PDF", "打印"}) {
      auto entry = std::make_unique<TPopRec>();
      entry->Caption = caption;
      entry->Enabled = std::string(caption) != "打印";
      pop->AddItem(std::move(entry));
    }
  }

  // Opens the action list by a click and points at its first row; answers where, in form coordinates.
  vcl::TPoint OpenListOverFirstRow() {
    driver.Click(*pop);
    TFrmPopMenuControl& list = pop->PopForm();
    EXPECT_TRUE(list.Visible());
    const vcl::TPoint row = form->ScreenToClient(list.Row(0).ClientToScreen({30, 5}));
    vcl::InputDispatcher().MouseMove(*form, row.X, row.Y);
    return row;
  }

  rtl::VirtualClock clock;  // today is 2026-01-05
  rtl::ScopedClock scoped{clock};
  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TjwQuillonDateEdit* edit = nullptr;
  TPopControl* pop = nullptr;
};

// The calendar's rounded corners show the form below; its frame is the light grey line; the selected day
// (Tuesday 20th) has its round blue mark.
inline void ExpectOpenCalendarLook(const vcl::Surface& picture, const vcl::TForm& form, TjwXPCalendarForm& calendar) {
  const vcl::TPoint c = form.ScreenToClient(calendar.ClientOrigin());
  EXPECT_EQ(picture.Pixel(c.X, c.Y), kDropDownsFormColor);
  EXPECT_EQ(picture.Pixel(c.X + calendar.Width() / 2, c.Y + 1), 15263204);
  const vcl::TRect selected = calendar.CellRect(2, 3);
  const vcl::TPoint s = form.ScreenToClient(
      calendar.DateArea().ClientToScreen({(selected.Left + selected.Right) / 2, selected.Top + 4}));
  EXPECT_EQ(picture.Pixel(s.X, s.Y), 16418114);
}

// The list's frame, the row under the pointer (at hovered, form coordinates) and a plain row.
inline void ExpectOpenListLook(const vcl::Surface& picture, const vcl::TForm& form, TFrmPopMenuControl& list,
                               vcl::TPoint hovered) {
  const vcl::TPoint l = form.ScreenToClient(list.ClientOrigin());
  EXPECT_EQ(picture.Pixel(l.X, l.Y + 5), 15461355);
  EXPECT_EQ(picture.Pixel(l.X + 1, l.Y + 5), 14210004);
  EXPECT_EQ(picture.Pixel(hovered.X, hovered.Y), 16381684);
  const vcl::TPoint other = form.ScreenToClient(list.Row(1).ClientToScreen({4, 4}));
  EXPECT_EQ(picture.Pixel(other.X, other.Y), vcl::clWhite);
}

}  // namespace controls
