/*
 * Adds form behaviour to the shared button base: a modal result handed to the form on a click, and
 * a claim on Enter and Escape. The keys arrive as CM_DIALOGKEY in WndProc, which asks
 * TakesDialogKey and then runs the same Click as the mouse and Space do. Painting reads the
 * pressed and focus state afresh each time.
 */
#include "vcl/controls/button.h"

#include "vcl/controls/button_bevel.h"
#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/graphics/focus_rect.h"
#include "vcl/kernel/shift_state.h"
#include "win/messages.h"

namespace vcl {

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetParentColor(false);
  SetColor(clBtnFace);
}

const TComponentClass& TButton::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TButton>("TButton", &TButtonControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TButton>& TButton::StaticProperties() {
  static const rtl::PropertyTable<TButton> table = [] {
    rtl::PropertyTable<TButton> t("TButton", TButtonControl::StaticProperties());
    t.AddInteger("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
        .AddBoolean("Default", &TButton::Default, &TButton::SetDefault)
        .AddBoolean("Cancel", &TButton::Cancel, &TButton::SetCancel);
    return t;
  }();
  return table;
}

// PaintControl reads default_ for the extra frame, whereas cancel_ has no effect on painting and
// is set by plain assignment.
void TButton::SetDefault(bool value) { ChangeField(*this, default_, value); }

void TButton::Click() {
  // Setting the result before the inherited Click lets an OnClick handler replace it.
  if (TCustomForm* form = ParentForm()) form->SetModalResult(modalResult_);
  TButtonControl::Click();
}

bool TakesDialogKey(const TWinControl& button, uint16_t key, bool isDefault, bool isCancel) {
  const TCustomForm* form = button.ParentForm();
  const TWinControl* focused = form ? form->ActiveControl() : nullptr;
  // With the focus in a text field, the default button takes Enter; with the focus on another
  // TButton it does not. Without a form or a focused control the cast yields null, so the default
  // button still qualifies.
  const bool takesEnter = focused == &button || (isDefault && dynamic_cast<const TButton*>(focused) == nullptr);
  const bool mine = (key == win::VK_RETURN && takesEnter) || (key == win::VK_ESCAPE && isCancel);
  return mine && KeyboardShiftState().Empty() && button.CanFocus();
}

void TButton::WndProc(TMessage& message) {
  if (message.Msg == CM_DIALOGKEY && TakesDialogKey(*this, static_cast<uint16_t>(message.WParam), default_, cancel_)) {
    Click();
    // A result of 1 reports the key as handled, and the return keeps the inherited handler from
    // seeing it.
    message.Result = 1;
    return;
  }
  TButtonControl::WndProc(message);
}

void TButton::PaintControl(TCanvas& canvas) {
  TRect r = ClientRect();
  if (default_ || Focused()) {
    canvas.Brush().SetColor(clWindowFrame);
    canvas.FrameRect(r);
    // The bevel moves inside the frame: a 75 by 25 button leaves 73 by 23 for it.
    r = r.Inflate(-1, -1);
  }
  bool down = Pressed();
  PaintButtonBevel(canvas, r, down);
  TRect text = down ? r.Offset(1, 1) : r;
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().SetColor(IsEnabled() ? Font().Color() : clGrayText);
  DrawText(canvas, Caption(), text,
           DT_CENTER | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
  // This uses r, not text, so the focus mark stays put while the pressed caption shifts by a
  // pixel.
  if (Focused()) DrawFocusRect(canvas, r.Inflate(-3, -3));
}

}  // namespace vcl
