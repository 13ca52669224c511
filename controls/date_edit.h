#pragma once
// The date and month picker of the forms: a rounded box with an inner text edit and a button. The button
// opens the drop-down calendar under the box, or, while the user types in the edit, clears the text.
// Date parses the text only when the user changed it; writing CalendarMode also sets DateFmt, so stored
// forms set the calendar's own mode first and their DateFmt survives. An empty text shows DisplayText and
// means "no date" (IsValidDate is False).

#include <functional>
#include <string>

#include "controls/calendar_info.h"
#include "controls/nuv_edit.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/zb_custom_control.h"

namespace controls {

class TControlMsgHint;
class TjwXPCalendarForm;

// The inner edit: no border, the kit's dark text, a prompt shown while empty and an error balloon above it
// while it has the focus and an error text.
class TjwDateInnerEdit : public vcl::TCustomEdit {
public:
  explicit TjwDateInnerEdit(vcl::TComponent* owner);
  ~TjwDateInnerEdit() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TjwDateInnerEdit>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  THintType HintType() const { return hintType_; }
  void SetHintType(THintType type);
  const std::string& HintText() const { return hintText_; }
  void SetHintText(const std::string& text);
  TControlMsgHint* Balloon() const { return balloon_; }
  // Drawn while the text is empty; "" draws none.
  const std::string& Prompt() const { return prompt_; }
  void SetPrompt(const std::string& prompt);

  std::function<void()> OnEnterKey;
  // The pointer came onto or left the edit, which lies over the box.
  std::function<void()> OnPointerEntered;
  std::function<void()> OnPointerLeft;

  void WndProc(vcl::TMessage& message) override;

protected:
  void PaintText(vcl::TCanvas& canvas, const vcl::TRect& rect) override;
  bool WantsKey(uint16_t key) const override;
  void KeyDown(uint16_t& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void DoEnter() override;
  void DoExit() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
  void ShowBalloon();
  void ReleaseBalloon();
  void BalloonFollows();

  THintType hintType_ = htErr;
  std::string hintText_;
  bool hintChanged_ = false;
  std::string prompt_;
  TControlMsgHint* balloon_ = nullptr;
};

using TStrToDateEvent = std::function<bool(const std::string& text, double& date)>;
using TSelectDateEvent = std::function<void(vcl::TObject* sender, double date, bool& canSelect)>;
using TDrawDateCaptionEvent =
    std::function<void(vcl::TObject* sender, vcl::TCanvas& canvas, const vcl::TRect& rect, TCalendarData& cell)>;

class TjwXPCustomDateEdit : public vcl::TZbCustomControl {
public:
  explicit TjwXPCustomDateEdit(vcl::TComponent* owner);
  ~TjwXPCustomDateEdit() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TCalendarInfo& Calendar();
  // Assigns into the calendar.
  void SetCalendar(const TCalendarInfo& calendar);
  TjwXPCalendarForm& CalendarForm() { return *calendarForm_; }
  TjwDateInnerEdit& EditControl() { return *edit_; }

  // Parses a text the user changed into the calendar first.
  double Date() const;
  void SetDate(double value);
  const std::string& DateFmt() const { return dateFmt_; }
  void SetDateFmt(const std::string& format);
  TCalendarMode CalendarMode() const;
  void SetCalendarMode(TCalendarMode mode);
  const std::string& Text() const;
  void SetText(const std::string& text) override;
  const std::string& DisplayText() const { return displayText_; }
  void SetDisplayText(const std::string& text) { displayText_ = text; }
  bool ReadOnly() const { return GetReadOnly(); }
  void SetReadOnly(bool value) { WriteReadOnly(value); }
  vcl::TColor FocusBorderColor() const { return focusBorderColor_; }
  void SetFocusBorderColor(vcl::TColor color) { focusBorderColor_ = color; Invalidate(); }
  vcl::TColor UnFocusBorderColor() const { return unFocusBorderColor_; }
  void SetUnFocusBorderColor(vcl::TColor color) { unFocusBorderColor_ = color; Invalidate(); }
  vcl::TColor DisableColor() const { return disableColor_; }
  void SetDisableColor(vcl::TColor color) { disableColor_ = color; Invalidate(); }
  const std::string& ExtraTag() const { return extraTag_; }
  void SetExtraTag(const std::string& tag) { extraTag_ = tag; }

  // The normalised text converts to a date with the process's date settings.
  bool IsValidDate() const;
  bool Hot() const { return hot_; }
  // While the inner edit takes typing, has the focus and holds text.
  bool ClearGlyphShown() const;
  // Where the button lies, as last painted.
  const vcl::TRect& ButtonRect() const { return buttonRect_; }

  TStrToDateEvent OnStrToDate;
  TSelectDateEvent OnSelectDate;
  TDrawDateCaptionEvent OnDrawDateCaption;
  vcl::TNotifyEvent OnCalendarFormHide;

  void SetEnabled(bool enabled) override;
  void PaintControl(vcl::TCanvas& canvas) override;
  void Click() override;

protected:
  // In the order of their virtual slots.
  virtual void CreateEditControl();
  virtual void ButtonClick();
  virtual void DropDown();
  virtual void SelectDate(double date, bool& canSelect);
  virtual void DrawBorder(vcl::TCanvas& canvas);
  virtual void DrawButton(vcl::TCanvas& canvas);
  virtual void ReformatText();
  virtual bool GetReadOnly() const;
  virtual void WriteReadOnly(bool value);
  virtual void HotOn();
  virtual void HotOff();
  virtual void InnerTextChanged();

  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void DoEnter() override;
  void DoExit() override;
  void FontChanged() override;
  void BoundsChanged(bool sizeChanged) override;

private:
  TCalendarMode Level() const;
  std::string Formatted(double date) const;
  void InnerEditExit();
  void InnerEnterKey();
  void CalendarClosed();
  void PlaceDropDown();
  void LayoutEdit();
  vcl::TRect ButtonBounds() const;

  TjwXPCalendarForm* calendarForm_ = nullptr;
  TjwDateInnerEdit* edit_ = nullptr;
  std::string dateFmt_ = "yyyy.m.d";
  std::string displayText_ = "请选择日期";
  vcl::TColor focusBorderColor_ = 16418114;
  vcl::TColor unFocusBorderColor_ = 15263204;
  vcl::TColor disableColor_ = 16382200;
  std::string extraTag_;
  vcl::TRect buttonRect_{};
  vcl::TPoint downPoint_{-1, -1};
  bool hot_ = false;
  bool entered_ = false;
  bool readOnly_ = false;  // the box's own: a read-only inner text alone still drops the calendar
};

class TjwQuillonDateEdit : public TjwXPCustomDateEdit {
public:
  using TjwXPCustomDateEdit::TjwXPCustomDateEdit;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TjwQuillonDateEdit>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
};

}  // namespace controls
