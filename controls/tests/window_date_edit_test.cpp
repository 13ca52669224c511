// The date box on an X server (Xvfb), bare and under a window manager, driven only by a person's pointer
// and keys through XTest: a click in the box puts the caret there and a typed date is taken by Enter or by
// leaving the box; a click on its glyph drops the calendar, also where the box takes no typing.

// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/calendar_form.h"
#include "controls/date_edit.h"
#include "rtl/date_time.h"
#include "vcl/controls/edit.h"

namespace controls {
namespace {

using vcl::display::testing::DesktopFixture;

// A query header as the views have it: a date box filled with a date, and an edit after it.
class DateBoxWindowTest : public DesktopFixture {
protected:
  void Arrange() override {
    form = &MakeForm(120, 100, 420, 200, "申报记录");
    box = Place<TjwQuillonDateEdit>(*form, 20, 30, 140, 30);
    next = Place<vcl::TEdit>(*form, 20, 100, 200, 24);
    next->SetTabStop(true);
    ShowAndAwait(*form);
    next->SetFocus();
  }
  void MakeBox(TCalendarMode mode, const std::string& format) {
    box->SetCalendarMode(mode);
    box->SetDateFmt(format);
    box->SetDate(rtl::EncodeDate(2025, 3, 9));
  }
  // A point of the box in the form's client area.
  void ClickBox(int x, int y) { Click(*form, box->Left() + x, box->Top() + y); }
  void ClickGlyph() {
    const vcl::TRect& glyph = box->ButtonRect();
    ClickBox((glyph.Left + glyph.Right) / 2, (glyph.Top + glyph.Bottom) / 2);
  }

  vcl::TForm* form = nullptr;
  TjwQuillonDateEdit* box = nullptr;
  vcl::TEdit* next = nullptr;
};

TEST_P(DateBoxWindowTest, ADateTypedIntoTheClickedBoxIsTakenByEnterOrByLeaving) {
  const struct {
    TCalendarMode mode;
    const char* format;
    const char* typed;
    double date;
    KeySym taking;
    vcl::TPoint click;  // in the box: on its text, beside it, on its rim
  } cases[] = {
      {cmMonths, "yyyy-mm", "2026-11", rtl::EncodeDate(2026, 11, 1), XK_Return, {40, 15}},
      {cmDays, "yyyy-mm-dd", "2026-11-30", rtl::EncodeDate(2026, 11, 30), XK_Return, {100, 3}},
      {cmDays, "yyyy-mm-dd", "2026-11-30", rtl::EncodeDate(2026, 11, 30), XK_Tab, {1, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.taking == XK_Tab ? " by Tab" : " by Enter"));
    MakeBox(c.mode, c.format);
    next->SetFocus();
    ClickBox(c.click.X, c.click.Y);
    ASSERT_TRUE(PumpUntil([&] { return box->EditControl().Focused(); }));
    Key(XK_a, {XK_Control_L});
    TypeAscii(c.typed);
    ASSERT_TRUE(PumpUntil([&] { return box->Text() == c.typed; })) << box->Text();
    Key(c.taking);
    ASSERT_TRUE(PumpUntil([&] { return c.taking == XK_Tab ? next->Focused() : !box->EditControl().Focused(); }));
    EXPECT_EQ(box->Date(), c.date);
    EXPECT_EQ(box->Text(), c.typed);
    EXPECT_FALSE(box->CalendarForm().Visible());
  }
}

// The records view makes its boxes' text read-only: the date comes from the calendar, which the glyph drops
// also after a click on the text (where a typing box's glyph turns into the mark that clears the text).
TEST_P(DateBoxWindowTest, TheGlyphDropsTheCalendarAlsoWhereTheBoxTakesNoTyping) {
  for (bool typing : {true, false}) {
    SCOPED_TRACE(typing ? "typing box" : "read-only text");
    MakeBox(cmDays, "yyyy-mm-dd");
    box->EditControl().SetReadOnly(!typing);
    if (!typing) {
      ClickBox(40, 15);
      ASSERT_TRUE(PumpUntil([&] { return box->EditControl().Focused(); }));
      TypeAscii("7");
    }
    ClickGlyph();
    TjwXPCalendarForm& calendar = box->CalendarForm();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(calendar); }));
    EXPECT_EQ(calendar.YearText(), "2025年  ");
    EXPECT_EQ(box->Text(), "2025-03-09");
    calendar.Hide();
    ASSERT_TRUE(PumpUntil([&] { return !Viewable(calendar); }));
  }
}

DESKTOP_TEST_SUITE(DateBoxWindowTest);

}  // namespace
}  // namespace controls
