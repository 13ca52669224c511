// The date edit: reading typed dates, the month picker, the button that clears or drops the calendar down,
// its placement and the order in which stored forms set the mode and the format.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "controls/calendar_form.h"
#include "controls/tests/date_edit_button.h"
#include "controls/date_edit.h"
#include "controls/date_text.h"
#include "controls/kit_colors.h"
#include "controls/tests/ink.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "controls/control_msg_hint.h"
#include "controls/nuv_public.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"

namespace controls {
namespace {

// Builds expected dates as doubles, the type Date() answers, so the tests can compare them with
// plain equality.
double Day(int y, int m, int d) { return rtl::EncodeDate(y, m, d); }

TEST(DateTextTest, NormalisingAndParsingTypedDates) {
  struct Case {
    const char* typed;
    // The level decides what is appended: "-01" for months, "-01-01" for years, nothing for days.
    // So "2019/3" at cmMonths becomes "2019-3-01", whose unpadded month still parses.
    TCalendarMode level;
    const char* normalised;
    double date;  // 0: no date
  } cases[] = {
      {"2018.10.19", cmDays, "2018-10-19", Day(2018, 10, 19)},
      {"2018年10月19日", cmDays, "2018--1019", 0},  // each GBK byte of 年 is a separator
      {"2019/3", cmMonths, "2019-3-01", Day(2019, 3, 1)},
      {"2018-10", cmMonths, "2018-10-01", Day(2018, 10, 1)},
      {"2018", cmYears, "2018-01-01", Day(2018, 1, 1)},
      {"abc", cmDays, "", 0},
      {"abc", cmMonths, "-01", 0},
      {"2018-13-40", cmDays, "2018-13-40", 0},
      {"0000-01-01", cmDays, "0000-01-01", 0},
      {"10000-01-01", cmDays, "10000-01-01", 0},
      {"", cmDays, "", 0},
  };
  for (const Case& c : cases) {
    const std::string normalised = NormaliseDateText(c.typed, c.level);
    EXPECT_EQ(normalised, c.normalised) << c.typed;
    double date = 0;
    // The parser gets the normalised text, not the typed one. "abc" at cmMonths shows why both
    // steps are checked: it normalises to "-01", which isn't empty and must still be refused.
    EXPECT_EQ(ParseDashedDate(normalised, date), c.date != 0) << c.typed;
    if (c.date != 0) {
      EXPECT_EQ(date, c.date) << c.typed;
    }
  }
  EXPECT_EQ(DateFormatSeparator("yyyy-mm"), '-');
  EXPECT_EQ(DateFormatSeparator("yyyy.m.d"), '.');
  // Without a separator the answer is the character after the year, here 'm', so a result other
  // than '\0' is no proof of punctuation.
  EXPECT_EQ(DateFormatSeparator("yyyymm"), 'm');
  EXPECT_EQ(DateFormatSeparator(""), '\0');
}

// Two date edits share one form: edit is under test, and other is where the focus rests when edit
// must not have it.
class DateEditFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 400, 300);
    edit = vcl::Create<TjwQuillonDateEdit>(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 130, 30);
    other = vcl::Create<TjwQuillonDateEdit>(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 200, 130, 30);
    form->Show();
    // The focus starts away from edit because its button clears the text of a focused edit instead
    // of dropping the calendar down.
    driver.Focus(other->EditControl());
  }
  // As a stored month picker sets itself up.
  void MakeMonthPicker() {
    // The order matters. With the calendar already in cmMonths, the last line leaves the stored
    // "yyyy-mm" alone; without this first line, setting CalendarMode would replace it with
    // "yyyy.m".
    edit->SetPropText("Calendar.CalendarMode", "cmMonths");
    edit->SetPropText("DateFmt", "yyyy-mm");
    edit->SetPropText("CalendarMode", "cmMonths");
  }
  // Goes through the keyboard, so the edit counts as modified by the user, which SetText doesn't
  // achieve. Selecting the old text first makes the typed text replace it.
  void Type(const std::string& text) {
    driver.Focus(edit->EditControl());
    edit->EditControl().SelectAll();
    driver.Type(edit->EditControl(), text);
  }

  // Members are destroyed in reverse order, so the form and its edits go first, while the fixed
  // clock is still in place.
  rtl::VirtualClock clock;  // today is 2026-01-05
  rtl::ScopedClock scoped{clock};
  vcl::driver::TestDriver driver;
  // The form owns both edits, which were created with it as owner, so the raw pointers below must
  // not be freed.
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TjwQuillonDateEdit* edit = nullptr;
  TjwQuillonDateEdit* other = nullptr;
};

TEST_F(DateEditFixture, StartsAsTodayInTheDefaultFormat) {
  EXPECT_EQ(edit->Width(), 130);
  EXPECT_EQ(edit->DateFmt(), "yyyy.m.d");
  EXPECT_EQ(edit->Text(), "2026.1.5");
  EXPECT_EQ(edit->Date(), Day(2026, 1, 5));
  EXPECT_EQ(edit->EditControl().Name(), "EditControl");
  EXPECT_TRUE(edit->IsValidDate());  // "2026-1-5" with the process's date settings
  edit->SetPropText("Text", "2019-01-02");
  // Text set from code is kept as given and isn't rewritten to "yyyy.m.d".
  EXPECT_EQ(edit->GetPropText("Text"), "2019-01-02");
  EXPECT_EQ(edit->GetPropText("Calendar.SelectBackColor"), "16418114");
}

TEST_F(DateEditFixture, MonthPickerReadsTheFirstDayAndTypedMonths) {
  MakeMonthPicker();
  EXPECT_EQ(edit->DateFmt(), "yyyy-mm");  // set before CalendarMode, it survives
  edit->SetDate(Day(2018, 10, 19));
  EXPECT_EQ(edit->Text(), "2018-10");
  // The text holds no day, so the 19th is lost and the first of the month is read back.
  EXPECT_EQ(edit->Date(), Day(2018, 10, 1));
  EXPECT_TRUE(edit->IsValidDate());
  Type("2019/3");
  // The typed month counts while the edit still has the focus, before its text is reformatted.
  EXPECT_EQ(edit->Date(), Day(2019, 3, 1));
  driver.Focus(*other);  // leaving reformats
  EXPECT_EQ(edit->Text(), "2019-03");
}

TEST_F(DateEditFixture, CalendarModeWithoutTheStoredOrderSetsItsOwnFormat) {
  edit->SetPropText("DateFmt", "yyyy-mm");
  edit->SetPropText("CalendarMode", "cmMonths");
  // The calendar's own mode wasn't set beforehand, so the change of mode overwrites the format
  // stored one line earlier.
  EXPECT_EQ(edit->DateFmt(), "yyyy.m");
  edit->SetCalendarMode(cmYears);
  // A change of mode also rewrites the text at once, here from today's date.
  EXPECT_EQ(edit->Text(), "2026");
}

TEST_F(DateEditFixture, TypedTextIsParsedOnlyWhenTheUserChangedIt) {
  int asked = 0;
  edit->OnStrToDate = [&](const std::string& text, double& date) {
    ++asked;
    // The comma expression sets date only when the text matches, then yields true; for other text
    // && stops early, leaving date untouched and answering false.
    return text == "tomorrow" && (date = Day(2026, 1, 6), true);
  };
  edit->SetText("tomorrow");  // from code: not modified
  EXPECT_EQ(edit->Date(), Day(2026, 1, 5));
  EXPECT_EQ(asked, 0);
  Type("tomorrow");
  EXPECT_EQ(edit->Date(), Day(2026, 1, 6));
  EXPECT_EQ(asked, 1);
}

TEST_F(DateEditFixture, BadTypedDatesLeaveTheDateAndEnterEmptiesThem) {
  edit->SetDate(Day(2018, 10, 19));
  for (const char* typed : {"abc", "2018-13-40", "0000-01-01", "10000-1-1"}) {
    Type(typed);
    // A refused text keeps the last good date, so Date() alone can't tell that the text is bad;
    // IsValidDate() must be asked as well.
    EXPECT_EQ(edit->Date(), Day(2018, 10, 19)) << typed;
    EXPECT_FALSE(edit->IsValidDate()) << typed;
    driver.PressKey(*form, win::VK_RETURN);
    EXPECT_EQ(edit->Text(), "") << typed;
    // Enter has emptied the text, so the known date is put back before the next bad entry.
    edit->SetDate(Day(2018, 10, 19));
  }
  Type("2018.10.19");
  driver.PressKey(*form, win::VK_RETURN);
  EXPECT_EQ(edit->Text(), "2018.10.19");
  EXPECT_EQ(edit->Date(), Day(2018, 10, 19));
}

TEST_F(DateEditFixture, ButtonClearsWhileTypingAndOtherwiseDropsTheCalendarDown) {
  Type("2018-1");
  EXPECT_TRUE(edit->ClearGlyphShown());
  ClickDateEditButton(*edit);
  EXPECT_EQ(edit->Text(), "");
  EXPECT_FALSE(edit->IsValidDate());
  EXPECT_EQ(edit->EditControl().Prompt(), "请选择日期");
  EXPECT_FALSE(edit->CalendarForm().Visible());
  ClickDateEditButton(*edit);  // the edit has lost the focus: the calendar drops down, at today
  TjwXPCalendarForm& calendar = edit->CalendarForm();
  ASSERT_TRUE(calendar.Visible());
  EXPECT_EQ(edit->Text(), "2026.1.5");
  EXPECT_EQ(calendar.Left(), edit->ClientOrigin().X);
  // The box is 30 high, and one pixel is left between it and the calendar.
  EXPECT_EQ(calendar.Top(), edit->ClientOrigin().Y + 30 + 1);
}

// A view that makes only the inner text read-only has its dates picked from the calendar; a read-only box
// takes none at all.
TEST_F(DateEditFixture, AReadOnlyTextStillDropsTheCalendarAndAReadOnlyBoxDoesNot) {
  edit->EditControl().SetReadOnly(true);
  driver.Focus(edit->EditControl());
  EXPECT_FALSE(edit->ReadOnly());
  // The edit is focused and holds text, yet shows no clear glyph, so the click below opens the
  // calendar instead of emptying the box.
  EXPECT_FALSE(edit->ClearGlyphShown());
  ClickDateEditButton(*edit);
  EXPECT_TRUE(edit->CalendarForm().Visible());
  EXPECT_EQ(edit->Text(), "2026.1.5");
  edit->CalendarForm().Hide();
  edit->SetReadOnly(true);
  // Read-only passes from the box to its inner text but not the other way, as the check of
  // edit->ReadOnly() above shows.
  EXPECT_TRUE(edit->EditControl().ReadOnly());
  ClickDateEditButton(*edit);
  EXPECT_FALSE(edit->CalendarForm().Visible());
}

TEST_F(DateEditFixture, NearTheScreensLowerEdgeTheCalendarOpensAbove) {
  // The box starts 10 pixels into the form and is 30 high, so about 80 pixels remain below it and
  // 90 from its left edge to the screen's right.
  form->SetBounds(vcl::Screen->Width() - 100, vcl::Screen->Height() - 120, 400, 300);
  ClickDateEditButton(*edit);
  TjwXPCalendarForm& calendar = edit->CalendarForm();
  ASSERT_TRUE(calendar.Visible());
  EXPECT_EQ(calendar.Top(), edit->ClientOrigin().Y - calendar.Height() - 1);
  // Too little room to the right shifts the calendar left until its right edge meets the screen's.
  EXPECT_EQ(calendar.Left() + calendar.Width(), vcl::Screen->Width());
}

TEST_F(DateEditFixture, PickedDatesAreOfferedAndARefusalKeepsTheCalendarOpen) {
  bool allow = false;
  double offered = 0;
  edit->OnSelectDate = [&](vcl::TObject* sender, double date, bool& canSelect) {
    EXPECT_EQ(sender, edit);
    offered = date;
    canSelect = allow;
  };
  edit->SetDate(Day(2018, 10, 19));
  edit->SetDateFmt("yyyy-mm-dd");
  ClickDateEditButton(*edit);
  TjwXPCalendarForm& calendar = edit->CalendarForm();
  // Arguments are column and row, both from 0, with Sunday as column 0. October 2018 begins on a
  // Monday, so row 1 runs from the 7th to the 13th and column 3 is the 10th.
  calendar.CellClicked(3, 1);  // Wednesday 10 October
  EXPECT_EQ(offered, Day(2018, 10, 10));
  EXPECT_TRUE(calendar.Visible());
  // The handler saw the new date, but its refusal leaves the old one in the edit.
  EXPECT_EQ(edit->Date(), Day(2018, 10, 19));
  allow = true;
  calendar.CellClicked(3, 1);
  EXPECT_FALSE(calendar.Visible());
  EXPECT_EQ(edit->Text(), "2018-10-10");
}

TEST_F(DateEditFixture, ErrorHintTurnsTheBorderRedAndShowsABalloonWhileFocused) {
  const vcl::TPoint border{10 + 65, 10};  // the middle of the top border line
  EXPECT_EQ(vcl::RenderToSurface(*form).Pixel(border.X, border.Y), 15263204);
  vcl::InputDispatcher().MouseMove(*form, 10 + 30, 10 + 15);
  EXPECT_TRUE(edit->Hot());
  EXPECT_EQ(vcl::RenderToSurface(*form).Pixel(border.X, border.Y), 16418114);
  // This point lies outside both edits, so the hot state must end.
  vcl::InputDispatcher().MouseMove(*form, 300, 250);
  EXPECT_FALSE(edit->Hot());
  TjwDateInnerEdit& inner = edit->EditControl();
  inner.SetHintText("请选择所属期");
  // The hint alone colours the border, without the focus; the balloon needs the focus too.
  EXPECT_EQ(vcl::RenderToSurface(*form).Pixel(border.X, border.Y), NuvStateColors.ErrorLine);
  driver.Focus(inner);
  ASSERT_NE(inner.Balloon(), nullptr);
  EXPECT_EQ(inner.Balloon()->Message(), "请选择所属期");
  EXPECT_EQ(inner.Balloon()->Side(), adBottom);
  ASSERT_TRUE(driver.WaitUntil([&] { return inner.Balloon()->Visible(); }, 1000));
  // The input method's window moving (the form moved meanwhile) makes the balloon follow the edit.
  const vcl::TRect before = inner.Balloon()->ControlRect();
  form->SetBounds(form->Left() + 40, form->Top(), form->Width(), form->Height());
  // The message is sent by hand, so the test needs no real input method.
  inner.Perform(win::WM_IME_NOTIFY, win::IMN_SETCOMPOSITIONWINDOW, 0);
  // The balloon may follow with a delay, hence the wait; 40 is the distance the form was moved.
  EXPECT_TRUE(driver.WaitUntil([&] { return inner.Balloon()->ControlRect().Left == before.Left + 40; }, 1000));
  driver.Focus(other->EditControl());
  // The balloon is gone once the focus leaves, so a pointer to it must not be kept across a change
  // of focus.
  EXPECT_EQ(inner.Balloon(), nullptr);
}

// The rows of the inner edit's area that hold anything but its white ground, in form coordinates.
std::pair<int, int> InkRows(vcl::TForm& form, TjwXPCustomDateEdit& edit) {
  const vcl::Surface picture = vcl::RenderToSurface(form);
  const vcl::TControl& inner = edit.EditControl();
  // The picture is in form coordinates, so the inner edit's corner is converted by way of the
  // screen.
  const vcl::TPoint origin = form.ScreenToClient(inner.ClientToScreen({0, 0}));
  int top = -1, bottom = -1;
  for (int y = origin.Y; y < origin.Y + inner.Height(); ++y) {
    for (int x = origin.X; x < origin.X + inner.Width(); ++x) {
      if (picture.Pixel(x, y) == vcl::clWhite) continue;
      // top is set once, at the first row with ink, while bottom moves on with each later one. An
      // area without ink gives {-1, -1}.
      if (top < 0) top = y;
      bottom = y;
    }
  }
  return {top, bottom};
}

// A desktop click on the box beside its inner edit, then keys as the window back end sends them: the text
// lands in the clicked box, not in the one that had the focus.
TEST_F(DateEditFixture, AClickOnTheBoxBesideTheTextSendsTheTypedKeysToIt) {
  MakeMonthPicker();
  const struct {
    const char* where;
    vcl::TPoint point;  // in the box
  } presses[] = {{"left rim", {1, 15}}, {"top padding", {40, 2}}, {"bottom padding", {40, 28}}};
  for (const auto& press : presses) {
    // Each round starts with the focus in the other box, so keys that went astray would show up in
    // its text.
    driver.Focus(other->EditControl());
    edit->SetText("");
    const vcl::TPoint p = form->ScreenToClient(edit->ClientToScreen(press.point));
    vcl::InputDispatcher().Click(*form, p.X, p.Y);
    // Keys are given to the form, not to an edit, so the focus left by the click decides where
    // they land.
    for (char32_t ch : std::u32string(U"2026-11")) vcl::InputDispatcher().KeyPress(*form, ch);
    vcl::InputDispatcher().KeyDown(*form, win::VK_RETURN, {});
    EXPECT_EQ(edit->Text(), "2026-11") << press.where;
    EXPECT_EQ(edit->Date(), Day(2026, 11, 1)) << press.where;
    EXPECT_EQ(other->Text(), "2026.1.5") << press.where;
  }
}

TEST_F(DateEditFixture, ThePromptIsGreyWhereATypedTextStands) {
  edit->EditControl().Font().SetSize(11);  // as the views set it
  // The prompt and the typed text are the same words, so their rows of ink can be compared
  // directly.
  edit->SetDisplayText("请选择");
  edit->SetText("请选择");
  const std::pair<int, int> typed = InkRows(*form, *edit);
  edit->SetText("");
  ASSERT_EQ(edit->EditControl().Prompt(), "请选择");
  EXPECT_EQ(InkRows(*form, *edit), typed);
  const vcl::TPoint origin = form->ScreenToClient(edit->EditControl().ClientToScreen({0, 0}));
  const vcl::TRect area{origin.X, origin.Y, origin.X + edit->EditControl().Width(),
                        origin.Y + edit->EditControl().Height()};
  const vcl::Surface picture = vcl::RenderToSurface(*form);
  // Equal rows wouldn't tell a prompt from real text, so the colour is checked as well.
  EXPECT_TRUE(HasInk(picture, area, kPromptTextColor, 8));
  EXPECT_FALSE(HasInk(picture, area, kEditTextColor, 24));
}

TEST_F(DateEditFixture, ACellDrawingHandlerCanReplaceTheStandardDrawing) {
  edit->SetDate(Day(2026, 1, 20));
  edit->OnDrawDateCaption = [](vcl::TObject*, vcl::TCanvas& canvas, const vcl::TRect& rect, TCalendarData& cell) {
    // Other cells return with Handled unset and keep their standard drawing.
    if (cell.Date != Day(2026, 1, 20)) return;
    canvas.Brush().SetColor(vcl::clRed);
    canvas.FillRect(rect);
    cell.Handled = true;
  };
  ClickDateEditButton(*edit);
  TjwXPCalendarForm& calendar = edit->CalendarForm();
  ASSERT_TRUE(calendar.Visible());
  // January 2026 begins on a Thursday, so row 3 starts on Sunday the 18th and column 2 is the
  // 20th.
  const vcl::TRect cell = calendar.CellRect(2, 3);
  const vcl::TPoint middle = form->ScreenToClient(
      calendar.DateArea().ClientToScreen({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}));
  EXPECT_EQ(vcl::RenderToSurface(*form).Pixel(middle.X, middle.Y), vcl::clRed);  // no blue mark, no number
}

}  // namespace
}  // namespace controls
