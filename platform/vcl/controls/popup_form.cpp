/*
 * Ties a borderless form's popup window to its visibility, decides when losing activation
 * dismisses it, and routes mouse messages given in screen coordinates to its controls.
 */
#include "vcl/controls/popup_form.h"

#include "vcl/graphics/canvas.h"
#include "vcl/kernel/input_dispatcher.h"
#include "win/messages.h"

namespace vcl {

TPopupForm::TPopupForm(TComponent* owner) : TForm(owner) {
  SetBorderStyle(bsNone);
  SetPosition(poDesigned);
}

TPopupForm::~TPopupForm() { ClosePopupWindow(); }

const TComponentClass& TPopupForm::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TPopupForm>("TPopupForm", &TForm::StaticClass());
  return cls;
}

void TPopupForm::SetVisible(bool visible) {
  // Opened before the form shows and closed after it hides, so the popup window spans the whole
  // visible time.
  if (visible) OpenPopupWindow();
  TForm::SetVisible(visible);
  if (!visible) ClosePopupWindow();
}

void TPopupForm::WndProc(TMessage& message) {
  if (message.Msg == win::WM_MOUSEACTIVATE) {
    // The click is still delivered, but the form does not take activation.
    message.Result = win::MA_NOACTIVATE;
    return;
  }
  TForm::WndProc(message);
}

void TPopupForm::Deactivate() {
  TForm::Deactivate();
  // With the pointer over the owner, the popup stays up.
  if (Visible() && !PointerOverOwner()) PopupDeactivated();
}

bool TPopupForm::PointerOverOwner() const {
  const TControl* hovered = InputDispatcher().Hovered();
  auto* owner = dynamic_cast<const TWinControl*>(popupOwner_);
  // An owner that is not a TWinControl matches only itself.
  return hovered && (hovered == popupOwner_ || (owner && owner->ContainsControl(hovered)));
}

void TPopupForm::PaintPopup(TCanvas& canvas) { PaintTo(canvas, 0, 0); }

void TPopupForm::CancelPopup() {
  if (!routing_ && Visible()) PopupDeactivated();
}

bool TPopupForm::PopupMouse(unsigned msg, TPoint screen) {
  // routing_ turns away nested calls and makes CancelPopup do nothing during dispatch.
  if (routing_) return false;
  routing_ = true;
  const TPoint p = ScreenToClient(screen);
  TInputDispatcher& input = InputDispatcher();
  try {
    switch (msg) {
      case win::WM_MOUSEMOVE: input.MouseMove(*this, p.X, p.Y); break;
      case win::WM_LBUTTONDOWN: input.MouseDown(*this, p.X, p.Y, mbLeft); break;
      case win::WM_LBUTTONUP: input.MouseUp(*this, p.X, p.Y, mbLeft); break;
      case win::WM_RBUTTONDOWN: input.MouseDown(*this, p.X, p.Y, mbRight); break;
      case win::WM_RBUTTONUP: input.MouseUp(*this, p.X, p.Y, mbRight); break;
      default: break;
    }
  } catch (...) {
    // Left set, the flag would block later mouse messages.
    routing_ = false;
    throw;
  }
  routing_ = false;
  return true;
}

}  // namespace vcl
