// The drop-down calendar: its cells on the three levels, its moves and the clicks on its form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/calendar_form.h"
#include "controls/calendar_info.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/margins.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/label.h"

namespace controls {
namespace {

// A date is a double counting whole days, with the time of day as its fraction, so dates built
// here compare exactly with ==.
double D(int y, int m, int d) { return rtl::EncodeDate(y, m, d); }

class CalendarFixture : public ::testing::Test {
protected:
  // The clock starts at nine in the morning of 19 October 2018 (0.375 x 24 hours), so "today" is
  // fixed and carries a time part that the day cells' whole dates lack.
  rtl::VirtualClock clock{D(2018, 10, 19) + 0.375};
  rtl::ScopedClock scoped{clock};
};

// The grid starts on the Sunday before the first of the month, and a full week before it when the
// first is itself a Sunday. That is why cell (0, 0) is outside the month in each case and July's
// "1" falls in row 1.
TEST_F(CalendarFixture, WeeksStartOnSundayAndTheFirstRowDependsOnTheMonthsFirstDay) {
  struct Case {
    double shown;
    double firstCell;
    int firstDayCol, firstDayRow;
  } cases[] = {
      {D(2018, 7, 15), D(2018, 6, 24), 0, 1},   // begins on a Sunday: the week before fills row 0
      {D(2018, 10, 19), D(2018, 9, 30), 1, 0},  // begins on a Monday: the last day of September first
      {D(2018, 9, 5), D(2018, 8, 26), 6, 0},    // begins on a Saturday: six days of August
  };
  for (const Case& c : cases) {
    TCalendarInfo calendar;
    calendar.SetDate(c.shown);
    EXPECT_EQ(calendar.Cell(0, 0).Date, c.firstCell) << c.shown;
    EXPECT_FALSE(calendar.Cell(0, 0).InMonth);
    EXPECT_EQ(calendar.Cell(0, 0).TextColor, 13421772);
    const TCalendarData& first = calendar.Cell(c.firstDayCol, c.firstDayRow);
    EXPECT_EQ(first.Text, "1");
    EXPECT_TRUE(first.InMonth);
    EXPECT_EQ(first.TextColor, 3618615);
    // The weekend flag goes by column alone: for October row 5 starts on 4 November, yet its outer
    // cells still count as weekend.
    EXPECT_TRUE(calendar.Cell(0, 5).IsWeekend && calendar.Cell(6, 5).IsWeekend && !calendar.Cell(1, 5).IsWeekend);
  }
}

TEST_F(CalendarFixture, TodaySelectionAndHolidaysOfTheDayCells) {
  TCalendarInfo calendar;
  calendar.SetDate(D(2018, 10, 19));
  // The grid begins on 30 September; the 19th lies 19 days later, 2 x 7 + 5, hence column 5, row
  // 2.
  const TCalendarData& today = calendar.Cell(5, 2);  // Friday 19th
  EXPECT_EQ(today.Date, D(2018, 10, 19));
  EXPECT_TRUE(today.IsToday && today.Selected);
  EXPECT_TRUE(calendar.Cell(1, 0).HasHoliday);  // 1 October
  EXPECT_FALSE(calendar.Cell(2, 0).HasHoliday);
  calendar.NextMonth();
  EXPECT_EQ(calendar.Date(), D(2018, 11, 19));
  // November's grid begins on 28 October, so the 19th is 22 days on: 3 x 7 + 1. The selection
  // moved along with the date, while today is matched by the full date and not by the day number.
  const TCalendarData& sameNumber = calendar.Cell(1, 3);  // Monday 19 November
  EXPECT_EQ(sameNumber.Text, "19");
  EXPECT_FALSE(sameNumber.IsToday);
  EXPECT_TRUE(sameNumber.Selected);
}

TEST_F(CalendarFixture, MonthAndYearCellsAndTheirDateRules) {
  TCalendarInfo calendar;
  calendar.SetDate(D(2018, 10, 19));
  calendar.SetCalendarMode(cmMonths);
  EXPECT_EQ(calendar.Date(), D(2018, 10, 19));  // the level changes, not the date
  EXPECT_EQ(calendar.ColCount(), 4);
  // Months run along rows of four: 2 x 4 + 1 is index 9, the tenth month.
  EXPECT_EQ(calendar.Cell(1, 2).Text, "10月");
  EXPECT_EQ(calendar.Cell(1, 2).Date, D(2018, 10, 19));
  EXPECT_TRUE(calendar.Cell(1, 2).Selected && calendar.Cell(1, 2).IsToday);
  // At the month level SetDate compares year and month only, so the 19th survives a call with the
  // 25th. A different month replaces the whole date by its first day.
  calendar.SetDate(D(2018, 10, 25));  // the same month: no change
  EXPECT_EQ(calendar.Date(), D(2018, 10, 19));
  calendar.SetDate(D(2017, 5, 20));  // another month: its first day
  EXPECT_EQ(calendar.Date(), D(2017, 5, 1));
  EXPECT_FALSE(calendar.Cell(1, 2).IsToday);
  calendar.SetViewLevel(cmYears);
  calendar.SetDate(D(2017, 3, 3));  // the same year: no change
  EXPECT_EQ(calendar.Date(), D(2017, 5, 1));
  // At the year level only the year is compared, and a new one resets the date to 1 January,
  // whatever month and day were passed.
  calendar.SetDate(D(2018, 3, 3));
  EXPECT_EQ(calendar.Date(), D(2018, 1, 1));
  // The decade starts at the year rounded down to ten: 2018 gives 2010 in cell 0 and 2018 in cell
  // 8, which is column 0, row 2.
  EXPECT_EQ(calendar.Cell(0, 0).Text, "2010");
  EXPECT_TRUE(calendar.Cell(0, 2).InMonth);      // 2018
  EXPECT_FALSE(calendar.Cell(2, 2).InMonth);     // the last two cells stay empty
  EXPECT_EQ(calendar.Cell(3, 2).Text, "");
  // One step at the year level is a decade, not a year.
  calendar.NextYear();
  EXPECT_EQ(rtl::YearOf(calendar.Date()), 2028);
  EXPECT_THROW(calendar.Cell(4, 0), rtl::EOutOfRange);
}

// A move whose result would fall outside the years 1 to 9999 is dropped whole; the date is neither
// clamped nor does the call throw.
TEST_F(CalendarFixture, MovesPastTheFirstOrLastYearKeepTheDate) {
  TCalendarInfo calendar;
  calendar.SetDate(D(9999, 12, 31));
  calendar.NextMonth();
  calendar.NextYear();
  EXPECT_EQ(calendar.Date(), D(9999, 12, 31));
  calendar.SetDate(D(1, 1, 1));
  calendar.PrevMonth();
  calendar.PrevYear();
  EXPECT_EQ(calendar.Date(), D(1, 1, 1));
  calendar.SetViewLevel(cmYears);  // the decade of years 1 to 9 has no year 0
  EXPECT_EQ(calendar.Cell(0, 0).Text, "");
  EXPECT_EQ(calendar.Cell(1, 0).Text, "1");
  // The year level turns this into 1 January 9995. Ten years on would be 10005, so the step leaves
  // the date alone.
  calendar.SetDate(D(9995, 6, 1));
  calendar.NextYear();
  EXPECT_EQ(rtl::YearOf(calendar.Date()), 9995);
}

// Assign takes over the date and the colours checked here, but the year format and the mode stay
// the target's own. The source gets its date before its mode, since the month level would reduce
// 29 February to the first.
TEST_F(CalendarFixture, AssignCopiesFromAnotherCalendarOnly) {
  TCalendarInfo source, target;
  source.SetDate(D(2020, 2, 29));
  source.SetSelectBackColor(255);
  source.SetYearFmt("yy");
  source.SetCalendarMode(cmMonths);
  target.Assign(source);
  EXPECT_EQ(target.Date(), D(2020, 2, 29));
  EXPECT_EQ(target.SelectBackColor(), 255);
  EXPECT_EQ(target.YearFmt(), "yyyy年  ");
  EXPECT_EQ(target.CalendarMode(), cmDays);
  vcl::TMargins margins;
  // The message is part of the contract, so the exception is caught by hand to compare its text
  // with both class names.
  try {
    target.Assign(margins);
    FAIL() << "margins are no calendar";
  } catch (const rtl::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TMargins to a TCalendarInfo");
  }
}

// Clicks go to the form through the input dispatcher, and the handler notes what the form offers
// and answers with the allow flag.
class CalendarFormFixture : public CalendarFixture {
protected:
  void SetUp() override {
    // The form has no owner, so the unique_ptr alone frees it.
    form.reset(vcl::Create<TjwXPCalendarForm>(nullptr));
    form->SetBounds(100, 100, form->Width(), form->Height());
    form->OnSelectDate = [this](bool& canSelect, double date) {
      offered = date;
      canSelect = allow;
    };
    form->Calendar().SetDate(D(2018, 10, 19));
    form->Show();
  }
  // The dispatcher takes client coordinates of the form, so a point within a nested control goes
  // through screen coordinates first.
  void ClickAt(vcl::TControl& control, vcl::TPoint point) {
    const vcl::TPoint p = form->ScreenToClient(control.ClientToScreen(point));
    vcl::InputDispatcher().Click(*form, p.X, p.Y);
  }
  void ClickCell(int col, int row) {
    const vcl::TRect r = form->CellRect(col, row);
    ClickAt(form->DateArea(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  void ClickControl(vcl::TControl& control) { ClickAt(control, {control.Width() / 2, control.Height() / 2}); }

  std::unique_ptr<TjwXPCalendarForm, vcl::Freer> form;
  // -1 means that the form has offered no date since the value was last set.
  double offered = -1;
  bool allow = true;
};

TEST_F(CalendarFormFixture, HeaderAndArrowsAtTheDayAndYearLevels) {
  EXPECT_EQ(form->YearText(), "2018年  ");
  EXPECT_EQ(form->MonthText(), "10月");
  const int dayHeight = form->Height();
  ClickControl(form->NextMonthArrow());
  EXPECT_EQ(form->MonthText(), "11月");
  ClickControl(form->PrevYearArrow());
  EXPECT_EQ(form->Calendar().Date(), D(2017, 11, 19));
  ClickControl(form->YearLabel());
  EXPECT_EQ(form->Calendar().ViewLevel(), cmYears);
  EXPECT_EQ(form->YearText(), "2010年  －2019年  ");
  EXPECT_FALSE(form->MonthRowShown());
  // Hiding the month row makes the form 35 pixels shorter.
  EXPECT_EQ(form->Height(), dayHeight - 35);
  ClickControl(form->NextYearArrow());
  EXPECT_EQ(form->YearText(), "2020年  －2029年  ");
  ClickControl(form->PrevYearArrow());
  ClickControl(form->PrevYearArrow());
  EXPECT_EQ(form->YearText(), "2000年  －2009年  ");
}

TEST_F(CalendarFormFixture, MonthModeClickSelectsTheFirstDayAndYearsDrillDownToMonths) {
  form->Calendar().SetCalendarMode(cmMonths);
  ClickControl(form->YearLabel());
  // Cell 1 x 4 + 2 is the seventh year of 2010 to 2019. Choosing it only goes down a level,
  // keeping October, so the form stays open; the click on a month is the one that selects and
  // closes.
  ClickCell(2, 1);  // 2016
  EXPECT_EQ(form->Calendar().ViewLevel(), cmMonths);
  EXPECT_EQ(form->Calendar().Date(), D(2016, 10, 1));
  EXPECT_TRUE(form->Visible());
  ClickCell(2, 0);  // March
  EXPECT_EQ(offered, D(2016, 3, 1));
  EXPECT_EQ(form->Calendar().Date(), D(2016, 3, 1));
  EXPECT_FALSE(form->Visible());
}

TEST_F(CalendarFormFixture, RefusedSelectionKeepsTheFormAndTheDate) {
  allow = false;
  ClickCell(3, 1);  // Wednesday 10 October
  EXPECT_EQ(offered, D(2018, 10, 10));
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Calendar().Date(), D(2018, 10, 19));
  // Reset, so that a call of the handler by the next click would show.
  offered = -1;
  ClickCell(0, 0);  // 30 September, not of the month: nothing
  EXPECT_EQ(offered, -1);
  allow = true;
  ClickCell(3, 1);
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(form->Calendar().Date(), D(2018, 10, 10));
}

}  // namespace
}  // namespace controls
