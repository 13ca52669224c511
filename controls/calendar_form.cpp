/*
 * Builds the pop-up's controls in code and keeps them in step with one TCalendarInfo, which the
 * grid shares. The arrows and header labels change only that object; its OnChange leads to
 * CalendarChanged, which renews texts and colours, and its OnCalendarModeChange to
 * ViewLevelChanged, which renews the layout. A cell click takes the same path and may also hide
 * the form. A change of size must be followed by RenewRegion, because the rounded outline is made
 * for one size.
 */
#include "controls/calendar_form.h"

#include <algorithm>

#include "controls/calendar_grid.h"
#include "controls/kit_colors.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/smooth_painter.h"
#include "win/region.h"

namespace controls {

namespace {

constexpr int kClientWidth = 317;
constexpr int kClientHeight = 271;
constexpr vcl::TRect kHeaderArea{33, 12, 33 + 245, 12 + 28};
constexpr vcl::TRect kWeekArea{22, 45, 22 + 273, 45 + 30};
constexpr int kDateAreaGap = 5;  // between the week row and the date area
// The date area runs from 80 to 255 and leaves 16 pixels of the client height below it;
// ViewLevelChanged keeps that margin when the week row goes.
constexpr int kDateAreaHeight = 175;
constexpr vcl::TColor kLabelColor = 3487029;
constexpr vcl::TColor kLabelHotColor = 16418114;

vcl::TPanel* MakePanel(vcl::TWinControl* parent, const vcl::TRect& bounds) {
  auto* panel = vcl::Create<vcl::TPanel>(parent);
  panel->SetParent(parent);
  panel->SetBoundsRect(bounds);
  panel->SetBevelOuter(vcl::bvNone);
  // The panel has to show its own colour, since CalendarChanged sets one on each panel made here.
  panel->SetParentBackground(false);
  panel->SetCaption("");
  return panel;
}

vcl::TLabel* MakeLabel(vcl::TWinControl* parent, const vcl::TRect& bounds, vcl::TAlignment alignment) {
  auto* label = vcl::Create<vcl::TLabel>(parent);
  label->SetParent(parent);
  // With AutoSize on, a new caption would resize the label, and the alignment would have no fixed
  // box to work in.
  label->SetAutoSize(false);
  label->SetBoundsRect(bounds);
  label->SetAlignment(alignment);
  label->SetLayout(vcl::tlCenter);
  label->SetTransparent(true);
  return label;
}

}  // namespace

TjwXPCalendarForm::TjwXPCalendarForm(vcl::TComponent* owner)
    : vcl::TPopupForm(owner), calendar_(std::make_unique<TCalendarInfo>()) {
  SetColor(vcl::clWhite);
  Font().SetName("微软雅黑");
  Font().SetSize(9);
  SetClientWidth(kClientWidth);
  SetClientHeight(kClientHeight);
  BuildHeader();
  BuildWeekRow();
  grid_ = vcl::Create<TCalendarGrid>(this, *calendar_);
  grid_->SetParent(this);
  grid_->SetBounds(kWeekArea.Left, kWeekArea.Bottom + kDateAreaGap, kWeekArea.Width(), kDateAreaHeight);
  grid_->OnDrawCell = [this](vcl::TCanvas& canvas, const vcl::TRect& rect, TCalendarData& cell) {
    if (OnDrawCell) OnDrawCell(canvas, rect, cell);
  };
  grid_->OnCellClick = [this](int col, int row) { CellClicked(col, row); };
  // Attached only now, since both handlers use the labels, panels and grid unchecked. SetDate
  // comes after them, so that a change notice from it can fill in the first texts and colours.
  calendar_->OnChange = [this](vcl::TObject*) { CalendarChanged(); };
  calendar_->OnCalendarModeChange = [this](vcl::TObject*) { ViewLevelChanged(); };
  calendar_->SetDate(rtl::Now());
  RenewRegion();
}

TjwXPCalendarForm::~TjwXPCalendarForm() = default;

const vcl::TComponentClass& TjwXPCalendarForm::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TjwXPCalendarForm>("TjwXPCalendarForm", &vcl::TPopupForm::StaticClass());
  return cls;
}

void TjwXPCalendarForm::BuildHeader() {
  header_ = MakePanel(this, kHeaderArea);
  // The position here fixes what each entry of arrows_ means to the click handlers below and to
  // ViewLevelChanged, which hides 1 and 2.
  const TCalendarArrowKind kinds[4] = {akPrevYear, akPrevMonth, akNextMonth, akNextYear};
  const int lefts[4] = {0, 20, 205, 225};
  for (int i = 0; i < 4; ++i) {
    arrows_[i] = vcl::Create<TCalendarArrow>(header_, kinds[i]);
    arrows_[i]->SetParent(header_);
    arrows_[i]->SetBounds(lefts[i], 0, 20, 28);
  }
  arrows_[0]->OnClick = [this](vcl::TObject*) { calendar_->PrevYear(); };
  arrows_[1]->OnClick = [this](vcl::TObject*) { calendar_->PrevMonth(); };
  arrows_[2]->OnClick = [this](vcl::TObject*) { calendar_->NextMonth(); };
  arrows_[3]->OnClick = [this](vcl::TObject*) { calendar_->NextYear(); };
  yearPanel_ = MakePanel(header_, {40, 0, 122, 28});
  yearLabel_ = MakeLabel(yearPanel_, {0, 0, 82, 28}, vcl::taRightJustify);
  // The label fills yearPanel_, so ViewLevelChanged only has to resize the panel.
  yearLabel_->SetAlign(vcl::alClient);
  monthLabel_ = MakeLabel(header_, {126, 0, 205, 28}, vcl::taLeftJustify);
  for (vcl::TLabel* label : {yearLabel_, monthLabel_}) {
    label->SetCursor(vcl::crHandPoint);
    label->Font().SetColor(kLabelColor);
    label->OnMouseEnter = [this, label](vcl::TObject*) { SetLabelHot(*label, true); };
    label->OnMouseLeave = [this, label](vcl::TObject*) { SetLabelHot(*label, false); };
  }
  yearLabel_->OnClick = [this](vcl::TObject*) { calendar_->SetViewLevel(cmYears); };
  monthLabel_->OnClick = [this](vcl::TObject*) { calendar_->SetViewLevel(cmMonths); };
}

void TjwXPCalendarForm::BuildWeekRow() {
  weekRow_ = MakePanel(this, kWeekArea);
  static const char* const names[7] = {"日", "一", "二", "三", "四", "五", "六"};
  for (int i = 0; i < 7; ++i) {
    // Each edge is computed from the full width, so rounding cannot add up; at 273 pixels a column
    // is 39 wide.
    const int left = kWeekArea.Width() * i / 7, right = kWeekArea.Width() * (i + 1) / 7;
    weekLabels_[i] = MakeLabel(weekRow_, {left, 0, right, kWeekArea.Height()}, vcl::taCenter);
    weekLabels_[i]->SetCaption(names[i]);
  }
}

void TjwXPCalendarForm::SetLabelHot(vcl::TLabel& label, bool hot) {
  label.Font().SetColor(hot ? kLabelHotColor : kLabelColor);
}

void TjwXPCalendarForm::CalendarChanged() {
  const TCalendarInfo& c = *calendar_;
  if (c.ViewLevel() == cmYears) {
    // On the years level the caption is the decade: 2024 gives 2020 to 2029. Year 5 would start at
    // 0, which is no valid date year, so the first year is raised to 1.
    const int first = std::max(1, rtl::YearOf(c.Date()) / 10 * 10);
    const int last = rtl::YearOf(c.Date()) / 10 * 10 + 9;
    yearLabel_->SetCaption(rtl::FormatDateTime(c.YearFmt(), rtl::EncodeDate(first, 1, 1)) + "－" +
                           rtl::FormatDateTime(c.YearFmt(), rtl::EncodeDate(last, 1, 1)));
  } else {
    yearLabel_->SetCaption(rtl::FormatDateTime(c.YearFmt(), c.Date()));
  }
  monthLabel_->SetCaption(rtl::FormatDateTime(c.MonthFmt(), c.Date()));
  grid_->SetColor(c.BackColor());
  header_->SetColor(c.MonthBackColor());
  yearPanel_->SetColor(c.MonthBackColor());
  weekRow_->SetColor(c.WeekBackColor());
  for (int i = 0; i < 7; ++i) {
    weekLabels_[i]->Font().SetColor(i == 0 || i == 6 ? c.WeekendLabelColor() : c.WeekdayLabelColor());
  }
  grid_->Invalidate();
}

void TjwXPCalendarForm::ViewLevelChanged() {
  const bool days = calendar_->ViewLevel() == cmDays;
  // Read before the week row is switched: the height may change only when the days level is
  // entered or left, not between months and years.
  const bool wasDays = weekRow_->Visible();
  monthLabel_->SetVisible(days);
  arrows_[1]->SetVisible(days);
  arrows_[2]->SetVisible(days);
  weekRow_->SetVisible(days);
  // Off the days level the year panel also takes the hidden month label's room, 40 + 165 = 205.
  yearPanel_->SetBounds(40, 0, days ? 82 : 165, 28);
  yearLabel_->SetAlignment(days ? vcl::taRightJustify : vcl::taCenter);
  grid_->SetTop(days ? kWeekArea.Bottom + kDateAreaGap : kWeekArea.Top);
  if (days != wasDays) {
    // Without the week row the grid moves up from 80 to 45, and the form loses the same 35 pixels:
    // 271 becomes 236.
    const int shift = kWeekArea.Height() + kDateAreaGap;
    SetClientHeight(ClientHeight() + (days ? shift : -shift));
  }
  RenewRegion();
}

void TjwXPCalendarForm::RenewRegion() {
  // SetWindowRgn hands the region over to the system, so it is not deleted here.
  win::SetWindowRgn(Handle(), win::CreateRoundRectRgn(0, 0, Width() - 2, Height() - 2, 20, 20), win::TRUE);
}

const std::string& TjwXPCalendarForm::YearText() const { return yearLabel_->Caption(); }
const std::string& TjwXPCalendarForm::MonthText() const { return monthLabel_->Caption(); }
bool TjwXPCalendarForm::MonthRowShown() const { return weekRow_->Visible(); }
vcl::TControl& TjwXPCalendarForm::PrevYearArrow() { return *arrows_[0]; }
vcl::TControl& TjwXPCalendarForm::PrevMonthArrow() { return *arrows_[1]; }
vcl::TControl& TjwXPCalendarForm::NextMonthArrow() { return *arrows_[2]; }
vcl::TControl& TjwXPCalendarForm::NextYearArrow() { return *arrows_[3]; }
vcl::TControl& TjwXPCalendarForm::DateArea() { return *grid_; }
vcl::TRect TjwXPCalendarForm::CellRect(int col, int row) const { return grid_->CellRect(col, row); }

void TjwXPCalendarForm::CellClicked(int col, int row) {
  TCalendarInfo& c = *calendar_;
  // A copy, because the calls below change the calendar while the cell's date is still needed.
  const TCalendarData cell = c.Cell(col, row);
  if (c.ViewLevel() > c.CalendarMode()) {
    if (!cell.InMonth) return;  // an empty year cell
    // With a mode of cmDays, a click on a year leads to the months and the next click to the days.
    // The date follows the clicked cell without OnSelectDate being asked.
    c.SetViewLevel(static_cast<TCalendarMode>(c.ViewLevel() - 1));
    c.SetDate(cell.Date);
    return;
  }
  if (c.ViewLevel() != c.CalendarMode() || !cell.InMonth) return;
  // Starts as true, so that a click is accepted when there is no handler; a refusal leaves both
  // the date and the form as they are.
  bool canSelect = true;
  if (OnSelectDate) OnSelectDate(canSelect, cell.Date);
  if (!canSelect) return;
  c.SetDate(cell.Date);
  Hide();
}

void TjwXPCalendarForm::DoShow() {
  showing_ = true;
  vcl::TPopupForm::DoShow();
}

void TjwXPCalendarForm::DoHide() {
  // Cleared before OnCalendarHide runs, so that its handler finds IsShowing false.
  showing_ = false;
  vcl::TPopupForm::DoHide();
  if (OnCalendarHide) OnCalendarHide(this);
}

void TjwXPCalendarForm::PaintControl(vcl::TCanvas& canvas) {
  vcl::TPopupForm::PaintControl(canvas);
  vcl::SmoothPainter painter(canvas);
  const vcl::TArgb line = vcl::ColorToArgb(kPopupFrameColor);
  painter.DrawRoundRect(line, 2, {1, 1, double(Width() - 4), double(Height() - 4)}, 20, 20);
  canvas.Pen().SetColor(kPopupFrameColor);
  canvas.Pen().SetWidth(1);
  // At 42 the line lies in the gap between the header, which ends at 40, and the row below, which
  // starts at 45, so neither covers it.
  canvas.MoveTo(1, kHeaderArea.Bottom + 2);
  canvas.LineTo(Width() - 2, kHeaderArea.Bottom + 2);
}

}  // namespace controls
