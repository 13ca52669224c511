/*
 * Holds one view inside a control: either a window known only by its handle and spoken to in
 * messages, or a form object. A non-null form_ selects the form's path wherever the two differ.
 * The view reports a new handle or its closing through WndProc, a destroyed form through
 * Notification, and ReleaseView detaches the view without closing it.
 */
#include "host/view_host.h"

#include "host/view_protocol.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/find_control.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace host {

TViewHost::TViewHost(vcl::TComponent* owner) : vcl::TCustomControl(owner) { SetColor(vcl::clWhite); }

const vcl::TComponentClass& TViewHost::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TViewHost>("TViewHost", &vcl::TCustomControl::StaticClass());
  return cls;
}

void TViewHost::EmbedView(win::HWND view) {
  view_ = view;
  // SendMessage returns only after the view has handled the message, so the size can live on the
  // stack.
  ViewSize size{Width(), Height()};
  win::SendMessage(view, kViewEmbedMessage, reinterpret_cast<win::WPARAM>(&size),
                   static_cast<win::LPARAM>(Handle()));
}

void TViewHost::EmbedForm(vcl::TCustomForm& form) {
  form_ = &form;
  form.FreeNotification(this);
  form.SetParentWindow(Handle());
  form.SetBounds(0, 0, Width(), Height());
  form.Show();
  // Taken last, so that it is the handle the form has once embedded and shown.
  view_ = form.Handle();
}

win::HWND TViewHost::View() {
  // HandleAllocated is asked first because Handle() would create the window. When the stored
  // handle has died, the first child window stands in for it, but view_ stays unchanged.
  if (view_ == 0 || win::IsWindow(view_) || !HandleAllocated()) return view_;
  const win::HWND child = win::GetWindow(Handle(), win::GW_CHILD);
  return child != 0 ? child : view_;
}

bool TViewHost::ViewMayClose() {
  if (form_ != nullptr) {
    return win::SendMessage(form_->Handle(), kModuleFormCloseMessage, 0, 0) != kModuleFormCloseRefused;
  }
  if (!win::IsWindow(view_)) return true;
  // Starts as a refusal: a view that leaves the byte alone is not closed.
  uint8_t answer = 0;
  win::SendMessage(view_, kViewCanCloseMessage, 0, reinterpret_cast<win::LPARAM>(&answer));
  return answer != 0;
}

void TViewHost::ReleaseView() {
  if (form_ != nullptr) {
    // From here on the form's destruction is no longer reported as a closed view.
    form_->RemoveFreeNotification(this);
    form_ = nullptr;
  }
  // The window must outlive this one: a view freeing itself still has its release message queued.
  if (win::IsWindow(view_) && HandleAllocated() && win::GetParent(view_) == Handle()) {
    win::ShowWindow(view_, win::SW_HIDE);
    win::SetParent(view_, 0);
  }
  view_ = 0;
}

void TViewHost::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case kViewHandleMessage:
      view_ = static_cast<win::HWND>(message.LParam);
      FitView();
      return;
    case kViewClosedMessage:
      if (OnViewClosed) OnViewClosed(*this, static_cast<int>(message.WParam));
      return;
  }
  vcl::TCustomControl::WndProc(message);
}

void TViewHost::FitView() {
  if (form_ != nullptr) {
    form_->SetBounds(0, 0, Width(), Height());
  } else if (win::IsWindow(view_)) {
    win::SetWindowPos(view_, 0, 0, 0, Width(), Height(), win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  }
}

void TViewHost::BoundsChanged(bool sizeChanged) {
  vcl::TCustomControl::BoundsChanged(sizeChanged);
  // A mere move needs nothing, as child windows move with their parent.
  if (sizeChanged) FitView();
}

void TViewHost::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TCustomControl::Notification(component, operation);
  if (operation == vcl::opRemove && component == form_) {
    // Both are cleared before the event, so its handler finds no view and cannot reach the dying
    // form.
    form_ = nullptr;
    view_ = 0;
    if (OnViewClosed) OnViewClosed(*this, vcl::caFree);
  }
}

void TViewHost::PaintControl(vcl::TCanvas& canvas) {
  vcl::TCustomControl::PaintControl(canvas);
  vcl::TWinControl* view = form_ != nullptr ? form_ : vcl::FindControl(View());
  if (view != nullptr && view->Visible()) view->PaintTo(canvas, view->Left(), view->Top());
}

}  // namespace host
