/*
 * Holds one window handle and turns the form's life into messages to it: showing embeds the view,
 * resizing stretches it, closing asks it and destruction releases it. Traffic the other way comes
 * in through WndProc, which may swap the handle for a new one. The view's window can be gone at
 * any of these moments, so an IsWindow check precedes the sends; for AskViewToClose its callers
 * make that check.
 */
#include "pellidor/menu/dkdj_warped_custom_dialog.h"

#include "common/log.h"
#include "dialogs/plugin_layout.h"
#include "host/fun_navigation_intf.h"
#include "host/view_protocol.h"
#include "pellidor/menu/guide_for_form.h"
#include "vcl/controls/find_control.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace pellidor {

Tfrm_DKDJWarpedCustom::Tfrm_DKDJWarpedCustom(vcl::TComponent* owner, win::HWND view)
    : dialogs::Tfrm_CustomEx(owner), view_(view) {}

Tfrm_DKDJWarpedCustom::~Tfrm_DKDJWarpedCustom() { ReleaseView(); }

const vcl::TComponentClass& Tfrm_DKDJWarpedCustom::StaticClass() {
  // The factory has no view to pass, so the form starts with handle 0 and sends nothing until
  // kViewHandleMessage brings one.
  static const vcl::TComponentClass cls(
      "Tfrm_DKDJWarpedCustom", &dialogs::Tfrm_CustomEx::StaticClass(),
      [](vcl::TComponent* owner) -> vcl::TComponent* { return vcl::Create<Tfrm_DKDJWarpedCustom>(owner, 0); });
  return cls;
}

void Tfrm_DKDJWarpedCustom::LoadLayout() { dialogs::LoadPluginLayout(*this); }

void Tfrm_DKDJWarpedCustom::DoShow() {
  // The frame's title names the view, not the base layout the wrapper inherits.
  if (win::IsWindow(view_)) SetCaption(win::GetWindowText(view_));
  dialogs::Tfrm_CustomEx::DoShow();
  if (!win::IsWindow(view_)) return;
  // A local is enough for the size: SendMessage returns only after the view has handled the
  // message.
  host::ViewSize size{Width(), Height()};
  win::SendMessage(view_, host::kViewEmbedMessage, reinterpret_cast<win::WPARAM>(&size),
                   static_cast<win::LPARAM>(Handle()));
}

void Tfrm_DKDJWarpedCustom::PaintNonClient(vcl::TCanvas& canvas) {
  dialogs::Tfrm_CustomEx::PaintNonClient(canvas);
  vcl::TWinControl* view = vcl::FindControl(view_);
  if (view != nullptr && view->Visible()) view->PaintTo(canvas, view->Left(), view->Top());
}

void Tfrm_DKDJWarpedCustom::FormResize(vcl::TObject* sender) {
  dialogs::Tfrm_CustomEx::FormResize(sender);
  ResizeView();
}

void Tfrm_DKDJWarpedCustom::ResizeView() {
  // Handle() would create a window that does not exist yet, hence the HandleAllocated test before
  // it.
  if (!win::IsWindow(view_) || !HandleAllocated()) return;
  win::RECT whole{};
  win::GetWindowRect(Handle(), &whole);
  win::SetWindowPos(view_, 0, 0, 0, whole.right - whole.left, whole.bottom - whole.top, win::SWP_NOZORDER);
}

// canClose starts at 1, so a view that ignores the message consents. Callers check the window
// first.
bool Tfrm_DKDJWarpedCustom::AskViewToClose() {
  TCloseQueryRecord record;
  win::SendMessage(view_, host::kViewCanCloseMessage, 0, reinterpret_cast<win::LPARAM>(&record));
  return record.canClose != 0;
}

bool Tfrm_DKDJWarpedCustom::CloseQuery() {
  // The host asked already (1331): the view's answer was given then.
  if (closing_ || !win::IsWindow(view_)) return dialogs::Tfrm_CustomEx::CloseQuery();
  return AskViewToClose() && dialogs::Tfrm_CustomEx::CloseQuery();
}

void Tfrm_DKDJWarpedCustom::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case host::kModuleFormCloseMessage:
      closing_ = true;
      message.Result = win::IsWindow(view_) && !AskViewToClose() ? host::kModuleFormCloseRefused : 0;
      return;
    case host::kViewHandleMessage:
      // The old window must hear of its release before view_ is overwritten, as the handle is kept
      // nowhere else here.
      if (win::IsWindow(view_)) win::SendMessage(view_, kViewReleasedMessage, 0, 0);
      view_ = static_cast<win::HWND>(message.LParam);
      ResizeView();
      return;
    case host::kViewClosedMessage:
      Close();
      return;
    case host::kFunNavigationMessage:
      ShowHostGuide(static_cast<win::HWND>(message.WParam));
      return;
  }
  dialogs::Tfrm_CustomEx::WndProc(message);
}

void Tfrm_DKDJWarpedCustom::HostNotify() {
  dialogs::Tfrm_CustomEx::HostNotify();
  if (win::IsWindow(view_)) win::SendMessage(view_, kViewNotifyMessage, 0, 0);
}

void Tfrm_DKDJWarpedCustom::ReleaseView() {
  if (!win::IsWindow(view_)) return;
  win::SendMessage(view_, kViewReleasedMessage, 0, 0);
  // With view_ at 0 a second call sends nothing.
  view_ = 0;
}

}  // namespace pellidor
