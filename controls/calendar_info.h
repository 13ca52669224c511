#pragma once
// TCalendarInfo: the model of the drop-down calendar. It holds the date, the view level (days of a month,
// months of a year, years of a decade), the colours and formats, and the grid of cells of the level shown.
// Weeks start on Sunday: the day grid starts on the Sunday before the Monday of the week that holds the
// first day of the month, so a month that starts on a Sunday begins on the second row.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/graphics/color.h"
#include "vcl/kernel/events.h"
#include "vcl/kernel/object.h"

namespace controls {

// The finest level at which a click picks a date; the same values number the view levels.
enum TCalendarMode : uint8_t { cmDays, cmMonths, cmYears };
std::vector<std::string> CalendarModeNames();

// One cell of the grid.
struct TCalendarData {
  std::string Text;  // at most 20 characters
  double Date = 0;
  bool Selected = false;
  bool Hover = false;
  bool InMonth = false;  // selectable: a day of the shown month, and every month or year cell
  bool IsToday = false;
  bool IsWeekend = false;
  bool HasLunarHoliday = false;
  bool HasHoliday = false;
  bool Handled = false;  // set by a drawing handler: nothing else is drawn
  int FontSize = 9;
  vcl::TColor TextColor = 0;
};

class TCalendarInfo : public vcl::TPersistent {
public:
  TCalendarInfo();
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCalendarInfo>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  double Date() const { return date_; }
  // Changes the date when it differs at the level shown: the day; the month (then its first day); the
  // year (then its first day).
  void SetDate(double value);
  // One month or one year (ten years at the year level) on or back; a move past year 1 or 9999 keeps the
  // date.
  void NextMonth() { MoveMonths(1); }
  void PrevMonth() { MoveMonths(-1); }
  void NextYear() { MoveMonths(viewLevel_ == cmYears ? 120 : 12); }
  void PrevYear() { MoveMonths(viewLevel_ == cmYears ? -120 : -12); }

  TCalendarMode CalendarMode() const { return calendarMode_; }
  // Stores the mode and shows its level.
  void SetCalendarMode(TCalendarMode mode);
  TCalendarMode ViewLevel() const { return viewLevel_; }
  void SetViewLevel(TCalendarMode level);

  const std::string& MonthFmt() const { return monthFmt_; }
  void SetMonthFmt(const std::string& fmt) { monthFmt_ = fmt; }
  const std::string& YearFmt() const { return yearFmt_; }
  void SetYearFmt(const std::string& fmt) { yearFmt_ = fmt; }

#define CALENDAR_COLOR(Name, field)                        \
  vcl::TColor Name() const { return field; }               \
  void Set##Name(vcl::TColor value) { SetColor(field, value); }
  CALENDAR_COLOR(BackColor, backColor_)
  CALENDAR_COLOR(MonthBackColor, monthBackColor_)
  CALENDAR_COLOR(WeekBackColor, weekBackColor_)
  CALENDAR_COLOR(SelectBackColor, selectBackColor_)
  CALENDAR_COLOR(SelectTextColor, selectTextColor_)
  CALENDAR_COLOR(HoverBackColor, hoverBackColor_)
  CALENDAR_COLOR(HoverTextColor, hoverTextColor_)
  CALENDAR_COLOR(TodayBackColor, todayBackColor_)
  CALENDAR_COLOR(TodayTextColor, todayTextColor_)
  CALENDAR_COLOR(MonthTextColor, monthTextColor_)
#undef CALENDAR_COLOR
  vcl::TColor WeekdayLabelColor() const { return weekLabelColor_; }
  vcl::TColor WeekendLabelColor() const { return weekendLabelColor_; }

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  // rtl::EOutOfRange outside the grid.
  TCalendarData& Cell(int col, int row);
  const TCalendarData& Cell(int col, int row) const { return const_cast<TCalendarInfo*>(this)->Cell(col, row); }

  // Copies the month format, cells, date and colours of another calendar; EConvertError for any other
  // source.
  void Assign(const vcl::TPersistent& source) override;

  vcl::TNotifyEvent OnChange;
  vcl::TNotifyEvent OnCalendarModeChange;

protected:
  virtual void BuildDayCells();
  virtual void BuildMonthCells();
  virtual void BuildYearCells();

private:
  void SetColor(vcl::TColor& field, vcl::TColor value);
  void MoveMonths(int months);
  void ResetGrid();
  void BuildCells();
  void Changed();

  double date_ = 0;
  TCalendarMode calendarMode_ = cmDays;
  TCalendarMode viewLevel_ = cmDays;
  std::string monthFmt_ = "m月";
  std::string yearFmt_ = "yyyy年  ";
  vcl::TColor backColor_ = vcl::clWhite;
  vcl::TColor monthBackColor_ = vcl::clWhite;
  vcl::TColor weekBackColor_ = 16119285;
  vcl::TColor selectBackColor_ = 16418114;
  vcl::TColor selectTextColor_ = vcl::clWhite;
  vcl::TColor hoverBackColor_ = 16438452;
  vcl::TColor hoverTextColor_ = vcl::clWhite;
  vcl::TColor todayBackColor_ = vcl::clWhite;
  vcl::TColor todayTextColor_ = 16418114;
  vcl::TColor monthTextColor_ = 3487029;
  vcl::TColor dayTextColor_ = 3618615;
  vcl::TColor otherDayTextColor_ = 13421772;
  vcl::TColor weekLabelColor_ = 7500402;
  vcl::TColor weekendLabelColor_ = 7500402;
  int colCount_ = 7;
  int rowCount_ = 6;
  std::vector<std::vector<TCalendarData>> cells_;  // rows of columns
};

}  // namespace controls
