/*
 * Keeps two views of one date in step: the text of the inner edit and the calendar held by the
 * pop-up form. Typed text goes through OnStrToDate when that is set, otherwise through normalising
 * and parsing, and reaches the calendar when the date is read, the edit is left or the drop-down
 * opens. A date picked in the calendar is formatted back into the text when the pop-up closes,
 * unless a handler takes that over. The calendar form must exist before the edit, because the
 * edit's handlers use it.
 */
#include "controls/date_edit.h"

#include <algorithm>
#include <cmath>

#include "controls/calendar_form.h"
#include "controls/date_text.h"
#include "controls/today.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/date_time_parse.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/testing/driver_error.h"

namespace controls {

namespace {

constexpr double kNoDate = -693593;  // the smallest date, 0001-01-01: the calendar's "no date"


}  // namespace

TjwXPCustomDateEdit::TjwXPCustomDateEdit(vcl::TComponent* owner) : vcl::TZbCustomControl(owner) {
  calendarForm_ = vcl::Create<TjwXPCalendarForm>(this);
  calendarForm_->SetPopupOwner(nullptr);
  calendarForm_->OnSelectDate = [this](bool& canSelect, double date) { SelectDate(date, canSelect); };
  // The event is looked up at each draw, so a handler assigned after construction still takes
  // effect.
  calendarForm_->OnDrawCell = [this](vcl::TCanvas& canvas, const vcl::TRect& rect, TCalendarData& cell) {
    if (OnDrawDateCaption) OnDrawDateCaption(this, canvas, rect, cell);
  };
  calendarForm_->OnCalendarHide = [this](vcl::TObject*) { CalendarClosed(); };
  SetColor(vcl::clWhite);
  SetParentColor(false);
  SetParentFont(false);
  Font().SetName("微软雅黑");
  Font().SetSize(9);
  Font().SetColor(3355443);
  // The inner edit does not exist yet, which is why BoundsChanged and FontChanged test for it;
  // CreateEditControl does the first layout itself.
  SetBounds(Left(), Top(), 130, 30);
  CreateEditControl();
  SetText(Formatted(Date()));
}

TjwXPCustomDateEdit::~TjwXPCustomDateEdit() = default;

const vcl::TComponentClass& TjwXPCustomDateEdit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TjwXPCustomDateEdit>("TjwXPCustomDateEdit", &vcl::TZbCustomControl::StaticClass());
  return cls;
}

void TjwXPCustomDateEdit::CreateEditControl() {
  edit_ = vcl::Create<TjwDateInnerEdit>(this);
  edit_->SetName("EditControl");
  edit_->SetParent(this);
  edit_->SetColor(Color());
  edit_->SetTabStop(true);
  edit_->OnChange = [this](vcl::TObject*) { InnerTextChanged(); };
  edit_->OnExit = [this](vcl::TObject*) { InnerEditExit(); };
  edit_->OnEnterKey = [this] { InnerEnterKey(); };
  // The edit covers part of the box, so its pointer events are passed on to keep the box's hover
  // state right.
  edit_->OnPointerEntered = [this] { MouseEnter(); };
  edit_->OnPointerLeft = [this] { MouseLeave(); };
  LayoutEdit();
}

TCalendarInfo& TjwXPCustomDateEdit::Calendar() { return calendarForm_->Calendar(); }

void TjwXPCustomDateEdit::SetCalendar(const TCalendarInfo& calendar) { Calendar().Assign(calendar); }

TCalendarMode TjwXPCustomDateEdit::CalendarMode() const { return calendarForm_->Calendar().CalendarMode(); }

TCalendarMode TjwXPCustomDateEdit::Level() const { return CalendarMode(); }

std::string TjwXPCustomDateEdit::Formatted(double date) const { return rtl::FormatDateTime(dateFmt_, date); }

// Although const, this can write to the calendar: a text the user modified is parsed into it
// first. A text that does not parse leaves the calendar's earlier date, which is then the answer.
// When OnStrToDate is set its refusal is final, and the built-in parsing is not tried.
double TjwXPCustomDateEdit::Date() const {
  TCalendarInfo& calendar = calendarForm_->Calendar();
  if (edit_->Modified()) {
    double parsed = 0;
    if (OnStrToDate) {
      if (OnStrToDate(edit_->Text(), parsed)) calendar.SetDate(parsed);
    } else if (ParseDashedDate(NormaliseDateText(edit_->Text(), Level()), parsed) && parsed > 0) {
      calendar.SetDate(parsed);
    }
  }
  return calendar.Date();
}

void TjwXPCustomDateEdit::SetDate(double value) {
  Calendar().SetDate(value);
  edit_->SetText(Formatted(Date()));
}

void TjwXPCustomDateEdit::SetDateFmt(const std::string& format) {
  if (format == dateFmt_) return;
  dateFmt_ = format;
  edit_->SetText(Formatted(Date()));
}

void TjwXPCustomDateEdit::SetCalendarMode(TCalendarMode mode) {
  // Writing the current mode again changes nothing, so a custom DateFmt survives it.
  if (mode == Calendar().CalendarMode()) return;
  // The mode goes first, because SetDateFmt rewrites the text through Date, which parses by the
  // current mode.
  Calendar().SetCalendarMode(mode);
  SetDateFmt(mode == cmDays ? "yyyy.m.d" : mode == cmMonths ? "yyyy.m" : "yyyy");
}

const std::string& TjwXPCustomDateEdit::Text() const { return edit_->Text(); }

void TjwXPCustomDateEdit::SetText(const std::string& text) {
  if (edit_) edit_->SetText(text);
}

bool TjwXPCustomDateEdit::IsValidDate() const {
  double date = 0;
  try {
    return rtl::TryStrToDate(NormaliseDateText(edit_->Text(), Level()), date);
  } catch (const std::exception&) {
    // A conversion that throws counts as an invalid date.
    return false;
  }
}

// A view that makes only the inner edit read-only (EditControl) keeps the typing out but the calendar in:
// the date is then picked from the calendar only.
bool TjwXPCustomDateEdit::GetReadOnly() const { return readOnly_; }

void TjwXPCustomDateEdit::WriteReadOnly(bool value) {
  readOnly_ = value;
  edit_->SetReadOnly(value);
}

void TjwXPCustomDateEdit::InnerTextChanged() {
  if (edit_->Text().empty()) {
    edit_->SetPrompt(displayText_);
    // Without this the calendar would still answer with the date that was there before the text
    // was emptied.
    Calendar().SetDate(kNoDate);
  } else {
    edit_->SetPrompt("");
  }
  Invalidate();
}

void TjwXPCustomDateEdit::ReformatText() {
  double parsed = 0;
  // There are three outcomes: an unreadable text or a date of exactly 0 empties the edit, a
  // positive date is rewritten in DateFmt, and a negative one leaves the text as typed.
  if (!ParseDashedDate(NormaliseDateText(edit_->Text(), Level()), parsed) || parsed == 0) {
    edit_->SetText("");
  } else if (parsed > 0) {
    edit_->SetText(Formatted(parsed));
  }
}

void TjwXPCustomDateEdit::InnerEditExit() {
  // Nothing to carry over: InnerTextChanged has already set the calendar to "no date".
  if (edit_->Text().empty()) return;
  double parsed = 0;
  if (OnStrToDate) {
    if (!OnStrToDate(edit_->Text(), parsed)) return;
  } else if (!ParseDashedDate(NormaliseDateText(edit_->Text(), Level()), parsed, DateFormatSeparator(dateFmt_))) {
    return;
  }
  if (parsed > 0) Calendar().SetDate(parsed);
}

void TjwXPCustomDateEdit::InnerEnterKey() {
  // Reformatting comes before the focus moves, so whatever runs as the edit loses the focus sees
  // the tidied text.
  ReformatText();
  SetFocus();
  Invalidate();
}

// A press on the box beside the inner edit (its rim, its padding) puts the caret into the inner edit, so
// that what the user types next lands there and not in the control that had the focus before.
void TjwXPCustomDateEdit::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  // Click receives no coordinates, so it tests this point: what counts is where the button was
  // pressed, not where it was released.
  downPoint_ = {x, y};
  // Presses on the button are left out because ButtonClick chooses by the edit's focus. Focusing
  // the edit here would turn a press meant to open the calendar into one that clears a filled
  // text.
  if (button == vcl::mbLeft && !buttonRect_.Contains(downPoint_) && !ReadOnly() && edit_->Enabled() &&
      edit_->CanFocus()) {
    edit_->SetFocus();
  }
  vcl::TZbCustomControl::MouseDown(button, shift, x, y);
}

void TjwXPCustomDateEdit::Click() {
  vcl::TZbCustomControl::Click();
  if (!ReadOnly() && buttonRect_.Contains(downPoint_)) ButtonClick();
}

bool TjwXPCustomDateEdit::ClearGlyphShown() const {
  // This asks the edit's own read-only state, not the box's, so an edit that is read-only by
  // itself leaves the button to open the calendar.
  return edit_->Focused() && !edit_->ReadOnly() && !edit_->Text().empty();
}

void TjwXPCustomDateEdit::ButtonClick() {
  if (ClearGlyphShown()) {
    edit_->SetText("");
    Calendar().SetDate(kNoDate);
    // Taking the focus off the inner edit also ends the state in which the button clears.
    SetFocus();
    Invalidate();
  } else {
    DropDown();
  }
}

void TjwXPCustomDateEdit::DropDown() {
  double start = 0;
  bool known = false;
  if (OnStrToDate) {
    known = OnStrToDate(edit_->Text(), start);
  } else {
    try {
      known = rtl::TryStrToDate(NormaliseDateText(edit_->Text(), Level()), start);
    } catch (const std::exception&) {
      known = false;
    }
  }
  // An empty or unreadable text starts from today, and today is written into the edit even if the
  // user then picks nothing.
  if (!known) {
    start = Today();
    edit_->SetText(Formatted(start));
  }
  SetDate(start);
  // Opens at the level that matches the mode, wherever the user had browsed to last time.
  Calendar().SetViewLevel(Calendar().CalendarMode());
  PlaceDropDown();
  calendarForm_->Show();
  Invalidate();
}

// Puts the calendar one pixel below the box, or above it when it would pass the screen's bottom.
// On a 1920 x 1080 screen, with a 30 high box at (1800, 1040) and a 250 x 260 calendar, left
// becomes 1670; top would be 1071, ending at 1331, so it becomes 779.
void TjwXPCustomDateEdit::PlaceDropDown() {
  const vcl::TPoint topLeft = ClientToScreen({0, 0});
  const int width = calendarForm_->Width(), height = calendarForm_->Height();
  int left = topLeft.X;
  if (left + width > vcl::Screen->Width()) left = vcl::Screen->Width() - width;
  // Tested after the right edge, so a calendar wider than the screen keeps its left side visible.
  if (left < 0) left = 0;
  int top = topLeft.Y + Height() + 1;
  if (top + height > vcl::Screen->Height()) top = topLeft.Y - height - 1;
  calendarForm_->SetBounds(left, top, width, height);
}

void TjwXPCustomDateEdit::SelectDate(double date, bool& canSelect) {
  // Without a handler canSelect keeps the value the calendar passed in.
  if (OnSelectDate) OnSelectDate(this, date, canSelect);
}

void TjwXPCustomDateEdit::CalendarClosed() {
  // A handler replaces the default text update, so it must write the text itself if the edit is to
  // show the picked date.
  if (OnCalendarFormHide) {
    OnCalendarFormHide(this);
  } else {
    edit_->SetText(Formatted(Date()));
  }
  if (edit_->Enabled() && edit_->CanFocus()) edit_->SetFocus();
  Invalidate();
}

void TjwXPCustomDateEdit::DoEnter() {
  if (!entered_) {
    entered_ = true;
    Invalidate();
  }
  vcl::TZbCustomControl::DoEnter();
}

void TjwXPCustomDateEdit::DoExit() {
  if (!entered_ || ReadOnly()) return;
  vcl::TZbCustomControl::DoExit();
  entered_ = false;
  ReformatText();
  Invalidate();
}

void TjwXPCustomDateEdit::HotOn() {
  hot_ = true;
  Invalidate();
}

void TjwXPCustomDateEdit::HotOff() {
  hot_ = false;
  Invalidate();
}

void TjwXPCustomDateEdit::MouseEnter() {
  if (!IsEnabled()) return;
  HotOn();
  vcl::TZbCustomControl::MouseEnter();
}

void TjwXPCustomDateEdit::MouseLeave() {
  // Moving between the box and its inner edit raises a leave on one of them; the box stays hot
  // while the pointer is over either.
  const vcl::TControl* under = vcl::InputDispatcher().Hovered();
  if (under == this || under == edit_) return;
  HotOff();
  vcl::TZbCustomControl::MouseLeave();
}

void TjwXPCustomDateEdit::SetEnabled(bool enabled) {
  vcl::TZbCustomControl::SetEnabled(enabled);
  // A disabled box hides the edit altogether instead of showing it greyed.
  if (edit_) edit_->SetVisible(enabled);
  Invalidate();
}

void TjwXPCustomDateEdit::FontChanged() {
  vcl::TZbCustomControl::FontChanged();
  if (edit_) edit_->SetFont(Font());
}

void TjwXPCustomDateEdit::BoundsChanged(bool sizeChanged) {
  vcl::TZbCustomControl::BoundsChanged(sizeChanged);
  if (sizeChanged && edit_) LayoutEdit();
}

// The inner edit sits at the left, centred vertically, leaving room for the button.
void TjwXPCustomDateEdit::LayoutEdit() {
  // With font size 9 in a box of 130 x 30 the edit is 22 high, starts at y 4 and spans x 4 to 112,
  // which leaves 18 pixels for the button.
  const int height = std::min(Height(), edit_->Font().Size() * 2 + 4);
  edit_->SetBounds(4, (Height() - height) / 2, std::max(0, Width() - 22), height);
  // Refreshed with the layout, so clicks are tested against the new size even before the next
  // paint.
  buttonRect_ = ButtonBounds();
}

namespace {

// The test driver's "pick": the date of that text ("2024-01" in month mode) set as the pop-up calendar
// sets a chosen one. Here rather than in a file of its own, so that a plug-in linking this library statically
// keeps it.
void PickDate(vcl::driver::TestDriver&, TjwXPCustomDateEdit& edit, const std::string& text) {
  if (!edit.Enabled() || edit.ReadOnly()) throw vcl::driver::EDriverError(edit.Name() + " takes no date now");
  edit.SetText(text);
}

// Taken back when the library goes: a plug-in may be what loaded it.
struct DatePickRegistration {
  DatePickRegistration() { vcl::driver::RegisterPickAction<TjwXPCustomDateEdit>(&PickDate); }
  ~DatePickRegistration() { vcl::driver::PickActions().Unregister(cls); }
  // Binding the class here creates its static object before this one is complete, so at unload it
  // is destroyed later and is still valid when the destructor unregisters it.
  const rtl::ClassRef& cls = TjwXPCustomDateEdit::StaticClass();
} datePickRegistration;

}  // namespace

}  // namespace controls
