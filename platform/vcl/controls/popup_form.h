#pragma once
// TPopupForm: a borderless form that drops down over the others (a calendar, a list of actions). While it
// shows it is an open popup window (popup_window.h): pictures of the forms below show it, the pointer's
// input over it goes to its controls, and a press elsewhere, like losing activation while the pointer is
// not over its owner, ends it through PopupDeactivated (by default: hidden). Clicking it does not take the activation or the focus from the
// form below.

#include "vcl/controls/form.h"
#include "vcl/controls/popup_window.h"

namespace vcl {

class TPopupForm : public TForm, public TPopupWindow {
public:
  explicit TPopupForm(TComponent* owner);
  ~TPopupForm() override;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The control the form drops down from: a press on it is its own business and ends nothing.
  void SetPopupOwner(const TControl* control) { popupOwner_ = control; }

  void SetVisible(bool visible) override;
  void WndProc(TMessage& message) override;
  void Deactivate() override;

  TRect PopupBounds() const override { return BoundsRect(); }
  void PaintPopup(TCanvas& canvas) override;
  void CancelPopup() override;
  const TControl* PopupOwner() const override { return popupOwner_; }
  bool PopupMouse(unsigned msg, TPoint screen) override;

protected:
  // The form lost the activation or a press landed elsewhere.
  virtual void PopupDeactivated() { Hide(); }

private:
  bool PointerOverOwner() const;

  const TControl* popupOwner_ = nullptr;
  bool routing_ = false;  // the form's own input is on its way to its controls
};

}  // namespace vcl
