#pragma once
// TjwXPCalendarForm: the borderless pop-up that shows a TCalendarInfo under a date edit: a header with the
// year and month and their arrows, a week row (Sunday first) and a grid of round-highlighted cells, on the
// level of days, months or years. A click on the year or month label goes to that level; a click on a
// cell goes one level finer, or at the calendar's own mode offers the date to OnSelectDate and, unless it
// is refused, takes it and hides the form.

#include <functional>
#include <memory>

#include "controls/calendar_info.h"
#include "vcl/controls/popup_form.h"

namespace vcl {
class TLabel;
class TPanel;
}  // namespace vcl

namespace controls {

class TCalendarArrow;
class TCalendarGrid;

using TCalendarDrawCellEvent =
    std::function<void(vcl::TCanvas& canvas, const vcl::TRect& rect, TCalendarData& cell)>;
using TCalendarSelectEvent = std::function<void(bool& canSelect, double date)>;

class TjwXPCalendarForm : public vcl::TPopupForm {
public:
  explicit TjwXPCalendarForm(vcl::TComponent* owner);
  ~TjwXPCalendarForm() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TCalendarInfo& Calendar() { return *calendar_; }
  // Stored with forms; the frame keeps its own colour.
  vcl::TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(vcl::TColor color) { borderColor_ = color; }
  bool IsShowing() const { return showing_; }

  // The header texts as shown now.
  const std::string& YearText() const;
  const std::string& MonthText() const;
  bool MonthRowShown() const;
  vcl::TControl& PrevYearArrow();
  vcl::TControl& PrevMonthArrow();
  vcl::TControl& NextMonthArrow();
  vcl::TControl& NextYearArrow();
  vcl::TLabel& YearLabel() { return *yearLabel_; }
  vcl::TLabel& MonthLabel() { return *monthLabel_; }
  // The date area and the rectangle of a cell in it.
  vcl::TControl& DateArea();
  vcl::TRect CellRect(int col, int row) const;
  // What a click on the cell does.
  void CellClicked(int col, int row);

  TCalendarDrawCellEvent OnDrawCell;
  TCalendarSelectEvent OnSelectDate;
  vcl::TNotifyEvent OnCalendarHide;

  void PaintControl(vcl::TCanvas& canvas) override;

protected:
  void DoShow() override;
  void DoHide() override;

private:
  void BuildHeader();
  void BuildWeekRow();
  void CalendarChanged();
  void ViewLevelChanged();
  void RenewRegion();
  void SetLabelHot(vcl::TLabel& label, bool hot);

  std::unique_ptr<TCalendarInfo> calendar_;
  vcl::TColor borderColor_ = 15263204;
  bool showing_ = false;
  vcl::TPanel* header_ = nullptr;
  vcl::TPanel* yearPanel_ = nullptr;
  vcl::TLabel* yearLabel_ = nullptr;
  vcl::TLabel* monthLabel_ = nullptr;
  TCalendarArrow* arrows_[4] = {};  // previous year, previous month, next month, next year
  vcl::TPanel* weekRow_ = nullptr;
  vcl::TLabel* weekLabels_[7] = {};
  TCalendarGrid* grid_ = nullptr;
};

}  // namespace controls
