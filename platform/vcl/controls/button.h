#pragma once
// TButton: a push button. A click sets the parent form's ModalResult to the button's (mrNone included,
// as the original does) before OnClick, so a button with a ModalResult ends a modal form. On its form,
// Enter clicks the Default button (unless the focus is on another button, which Enter clicks instead)
// and Escape clicks the Cancel button, when no shift key is held.

#include "vcl/controls/button_control.h"
#include "vcl/controls/form.h"

namespace vcl {

// The rule of a form's push buttons for the dialog keys, shared by every kind of push button: Enter is
// the button's when it has the focus, or when it is the default and no TButton has the focus; Esc when
// it is the cancel button; neither with a shift key held or while it cannot take the focus.
bool TakesDialogKey(const TWinControl& button, uint16_t key, bool isDefault, bool isCancel);

class TButton : public TButtonControl {
public:
  explicit TButton(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TButton>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }

  void Click() override;
  void WndProc(TMessage& message) override;
  void PaintControl(TCanvas& canvas) override;

private:
  TModalResult modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace vcl
