/*
 * Turns one stored date into the grid of cells for the level shown. Moves by month or year go
 * through SetDate, which compares dates only as finely as the level does; a new date or level ends
 * in Changed, which rebuilds the cells and then tells OnChange. The builders read date_ and the
 * column count, so both must be set before BuildCells runs. Each rebuild starts from blank cells,
 * so hover marks and references to cells do not outlast it.
 */
#include "controls/calendar_info.h"

#include <algorithm>
#include <cmath>

#include "controls/today.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/number_text.h"
#include "vcl/layout/color_property.h"
#include "vcl/kernel/holidays.h"

namespace controls {

namespace {

// Days count from 1899-12-30 as day 0, so earlier dates are negative and zero is an ordinary valid
// date.
constexpr double kFirstDay = -693593;  // 0001-01-01
constexpr double kLastDay = 2958465;   // 9999-12-31

bool IsValidDay(double date) { return date >= kFirstDay && date <= kLastDay; }


// The date moved to year and month, its day kept where that month has it.
double MovedTo(double date, int year, int month) {
  int y = 0, m = 0, d = 0;
  rtl::DecodeDate(date, y, m, d);
  // The day is cut to the length of the target month: 31 January moved to February 2023 becomes
  // the 28th.
  return rtl::EncodeDate(year, month, std::min(d, rtl::DaysInAMonth(year, month)));
}

}  // namespace

// The names stand in the order of TCalendarMode's values, so a name's index is its mode.
std::vector<std::string> CalendarModeNames() { return {"cmDays", "cmMonths", "cmYears"}; }

// Only sizes the grid; the cells stay blank until the first change of date, level or colour builds
// them.
TCalendarInfo::TCalendarInfo() { ResetGrid(); }

const rtl::ClassRef& TCalendarInfo::StaticClass() {
  static const rtl::ClassRef cls("TCalendarInfo", &vcl::TPersistent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TCalendarInfo>& TCalendarInfo::StaticProperties() {
  static const rtl::PropertyTable<TCalendarInfo> table = [] {
    using C = TCalendarInfo;
    rtl::PropertyTable<C> t("TCalendarInfo");
    t.AddFloat("Date", &C::Date, &C::SetDate)
        .AddString("MonthFmt", &C::MonthFmt, &C::SetMonthFmt)
        .AddString("YearFmt", &C::YearFmt, &C::SetYearFmt)
        .AddEnum("CalendarMode", CalendarModeNames(), &C::CalendarMode, &C::SetCalendarMode);
    vcl::AddColorProperty(t, "BackColor", &C::BackColor, &C::SetBackColor);
    vcl::AddColorProperty(t, "MonthBackColor", &C::MonthBackColor, &C::SetMonthBackColor);
    vcl::AddColorProperty(t, "WeekBackColor", &C::WeekBackColor, &C::SetWeekBackColor);
    vcl::AddColorProperty(t, "SelectBackColor", &C::SelectBackColor, &C::SetSelectBackColor);
    vcl::AddColorProperty(t, "SelectTextColor", &C::SelectTextColor, &C::SetSelectTextColor);
    vcl::AddColorProperty(t, "HoverBackColor", &C::HoverBackColor, &C::SetHoverBackColor);
    vcl::AddColorProperty(t, "HoverTextColor", &C::HoverTextColor, &C::SetHoverTextColor);
    vcl::AddColorProperty(t, "TodayBackColor", &C::TodayBackColor, &C::SetTodayBackColor);
    vcl::AddColorProperty(t, "TodayTextColor", &C::TodayTextColor, &C::SetTodayTextColor);
    vcl::AddColorProperty(t, "MonthTextColor", &C::MonthTextColor, &C::SetMonthTextColor);
    return t;
  }();
  return table;
}

// Drops the time of day and ignores dates outside years 1 to 9999, so date_ stays a whole day that
// the builders can compare with ==.
void TCalendarInfo::SetDate(double value) {
  value = std::floor(value);
  if (!IsValidDay(value)) return;
  const char* level = viewLevel_ == cmDays ? "yyyymmdd" : viewLevel_ == cmMonths ? "yyyymm" : "yyyy";
  // Equal text at the level's precision means no change: at the month level 2024-05-17 and
  // 2024-05-01 both give "202405", so the stored day stays and OnChange is not called.
  if (IsValidDay(date_) && rtl::FormatDateTime(level, value) == rtl::FormatDateTime(level, date_)) return;
  int y = 0, m = 0, d = 0;
  rtl::DecodeDate(value, y, m, d);
  // At the month level 2024-05-17 is stored as 2024-05-01, at the year level as 2024-01-01.
  date_ = viewLevel_ == cmDays ? value : rtl::EncodeDate(y, viewLevel_ == cmMonths ? m : 1, 1);
  Changed();
}

void TCalendarInfo::MoveMonths(int months) {
  int y = 0, m = 0, d = 0;
  rtl::DecodeDate(date_, y, m, d);
  // Counting months from year 0 makes the carry plain division: January 2024 less one is 24288 - 1
  // = 24287, which gives year 2023 and remainder 11, December. A negative index never reaches the
  // remainder, because its year is below 1 and returns first.
  int index = y * 12 + (m - 1) + months;
  int year = index / 12;
  if (year < 1 || year > 9999) return;
  SetDate(MovedTo(date_, year, index % 12 + 1));
}

// Setting the mode already held does nothing, even when the view is at another level.
void TCalendarInfo::SetCalendarMode(TCalendarMode mode) {
  if (mode == calendarMode_) return;
  calendarMode_ = mode;
  SetViewLevel(mode);
}

// The counts change before ResetGrid, which sizes the grid from them. OnCalendarModeChange
// therefore sees the new level with blank cells; Changed fills them afterwards.
void TCalendarInfo::SetViewLevel(TCalendarMode level) {
  if (level == viewLevel_) return;
  viewLevel_ = level;
  colCount_ = level == cmDays ? 7 : 4;
  rowCount_ = level == cmDays ? 6 : 3;
  ResetGrid();
  if (OnCalendarModeChange) OnCalendarModeChange(this);
  Changed();
}

// Rebuilds the cells, which clears their hover marks, but does not call OnChange, since the date
// is the same.
void TCalendarInfo::SetColor(vcl::TColor& field, vcl::TColor value) {
  if (field == value) return;
  field = value;
  BuildCells();
}

// The reference holds only until the next rebuild, which replaces the cells. Note that storage is
// by row first, though the arguments name the column first.
TCalendarData& TCalendarInfo::Cell(int col, int row) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) {
    throw rtl::EOutOfRange("Calendar cell " + rtl::IntToStr(col) + ", " + rtl::IntToStr(row) + " is outside the grid");
  }
  return cells_[row][col];
}

void TCalendarInfo::ResetGrid() {
  cells_.assign(rowCount_, std::vector<TCalendarData>(colCount_));
}

// The cells are built first, so an OnChange handler already reads the new grid.
void TCalendarInfo::Changed() {
  BuildCells();
  if (OnChange) OnChange(this);
}

void TCalendarInfo::BuildCells() {
  // The builders skip some cells, such as the last two of the year view; the reset keeps those
  // from showing what an earlier build left.
  ResetGrid();
  if (viewLevel_ == cmDays) {
    BuildDayCells();
  } else if (viewLevel_ == cmMonths) {
    BuildMonthCells();
  } else {
    BuildYearCells();
  }
}

void TCalendarInfo::BuildDayCells() {
  int year = 0, month = 0, day = 0;
  rtl::DecodeDate(date_, year, month, day);
  const double first = rtl::EncodeDate(year, month, 1);
  // DayOfWeek gives 1 for Sunday. 1 May 2024 is a Wednesday, 4, so (4 + 5) % 7 = 2 and the grid
  // starts 3 days earlier, on Sunday 28 April. A month that starts on a Sunday gets 6 and starts 7
  // days earlier; even with 31 days it needs only 38 of the 42 cells.
  const int mondayBased = (rtl::DayOfWeek(first) + 5) % 7;  // days since the Monday of its week
  const double today = Today();
  double date = first - mondayBased - 1;
  for (auto& row : cells_) {
    for (TCalendarData& cell : row) {
      cell.Date = date;
      // Around January of year 1 and December 9999 the grid runs past the valid days; those cells
      // keep their number in Date but stay without text and outside the month.
      if (IsValidDay(date)) {
        int y = 0, m = 0, d = 0;
        rtl::DecodeDate(date, y, m, d);
        const int weekday = rtl::DayOfWeek(date);
        cell.Text = rtl::IntToStr(d);
        cell.Selected = date == date_;
        cell.IsWeekend = weekday == 1 || weekday == 7;
        cell.HasLunarHoliday = !vcl::LunarHolidayName(date).empty();
        cell.HasHoliday = !vcl::HolidayName(date).empty();
        cell.InMonth = y == year && m == month;
        // Needs InMonth set just above: today is not marked when it shows up only as a
        // neighbouring month's day.
        cell.IsToday = cell.InMonth && date == today;
      }
      cell.FontSize = 9;
      cell.TextColor = cell.InMonth ? dayTextColor_ : otherDayTextColor_;
      date += 1;
    }
  }
}

void TCalendarInfo::BuildMonthCells() {
  int year = 0, month = 0, day = 0;
  rtl::DecodeDate(date_, year, month, day);
  int todayYear = 0, todayMonth = 0;
  // The variable day is reused here just to take today's day, which is not needed.
  rtl::DecodeDate(Today(), todayYear, todayMonth, day);
  for (int i = 0; i < 12; ++i) {
    // Fills row by row: with 4 columns, i = 6 (July) lands in row 1, column 2.
    TCalendarData& cell = cells_[i / colCount_][i % colCount_];
    cell.Text = rtl::IntToStr(i + 1) + "月";
    cell.Date = MovedTo(date_, year, i + 1);
    cell.Selected = month == i + 1;
    cell.IsToday = year == todayYear && todayMonth == i + 1;
    cell.InMonth = true;
    cell.FontSize = 9;
    cell.TextColor = dayTextColor_;
  }
}

void TCalendarInfo::BuildYearCells() {
  const int year = rtl::YearOf(date_);
  const int todayYear = rtl::YearOf(Today());
  // 2024 gives 2020, so the cells run from 2020 to 2029 and the last two of the 12 stay blank.
  const int first = year / 10 * 10;
  for (int i = 0; i < 10; ++i) {
    TCalendarData& cell = cells_[i / colCount_][i % colCount_];
    const int cellYear = first + i;
    cell.FontSize = 9;
    cell.TextColor = dayTextColor_;
    // In years 1 to 9 the decade starts at 0; that first cell keeps its font and colour but no
    // text, date or InMonth.
    if (cellYear < 1) continue;  // there is no year 0
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(date_, y, m, d);
    cell.Text = rtl::IntToStr(cellYear);
    // The day is cut where needed: from 29 February 2024 the cell for 2023 gets 28 February.
    cell.Date = MovedTo(date_, cellYear, m);
    cell.Selected = cellYear == year;
    cell.IsToday = cellYear == todayYear;
    cell.InMonth = true;
  }
}

// The view level and grid size stay this calendar's own. Cells of the same level come over as they
// are, hover marks included, and OnChange is not called.
void TCalendarInfo::Assign(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TCalendarInfo*>(&source);
  if (!other) {
    vcl::TPersistent::Assign(source);
    return;
  }
  monthFmt_ = other->monthFmt_;
  date_ = other->date_;
  cells_ = other->cells_;
  backColor_ = other->backColor_;
  monthBackColor_ = other->monthBackColor_;
  weekBackColor_ = other->weekBackColor_;
  selectBackColor_ = other->selectBackColor_;
  selectTextColor_ = other->selectTextColor_;
  hoverBackColor_ = other->hoverBackColor_;
  hoverTextColor_ = other->hoverTextColor_;
  todayBackColor_ = other->todayBackColor_;
  todayTextColor_ = other->todayTextColor_;
  monthTextColor_ = other->monthTextColor_;
  dayTextColor_ = other->dayTextColor_;
  otherDayTextColor_ = other->otherDayTextColor_;
  weekLabelColor_ = other->weekLabelColor_;
  weekendLabelColor_ = other->weekendLabelColor_;
  if (other->viewLevel_ != viewLevel_) BuildCells();  // the cells of another level do not fit this grid
}

}  // namespace controls
