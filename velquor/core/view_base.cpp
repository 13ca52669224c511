/*
 * Handles the view's side of the talk with its host window. WndProc takes the embed and may-close
 * messages and leaves the rest to TForm. Embed stores the host in hostWindow_, and FormClose later
 * reports to that same window; before any embedding it reports nothing.
 */
#include "velquor/core/view_base.h"

#include "velquor/core/form_classes.h"

#include "win/message_queue.h"
#include "win/window.h"

namespace velquor {

void Tfrm_ViewBase::LoadLayout() { LoadVelquorLayout(*this); }

Tfrm_ViewBase::Tfrm_ViewBase(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("frm_ViewBase");
  SetBounds(Left(), Top(), 657, 540);
  Font().SetName("宋体");
  Font().SetHeight(-12);
  Font().SetCharset(0);
  Scaled = false;
  PixelsPerInch = 96;
  OnClose = [this](vcl::TObject* sender, vcl::TCloseAction& action) { FormClose(sender, action); };
  SetBorderStyle(vcl::bsNone);
}

Tfrm_ViewBase::Tfrm_ViewBase(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner) {
  params_ = params;
}

const TViewClass& Tfrm_ViewBase::StaticClass() {
  static const TViewClass cls = MakeViewClass<Tfrm_ViewBase>("Tfrm_ViewBase", &vcl::TForm::StaticClass());
  return cls;
}

void Tfrm_ViewBase::CanCloseQuery(vcl::TObject*, bool& canClose) { canClose = true; }

void Tfrm_ViewBase::FormClose(vcl::TObject*, vcl::TCloseAction& action) {
  // The host window may be gone by now, hence the IsWindow check. SendMessage returns only after
  // the host has handled the message, so the view still exists meanwhile.
  if (hostWindow_ != kNoHostWindow && win::IsWindow(hostWindow_)) {
    win::SendMessage(hostWindow_, kViewClosedMessage, static_cast<win::WPARAM>(action), 0);
  }
}

void Tfrm_ViewBase::ResizeWindow(int width, int height) {
  // SWP_NOZORDER makes the second argument irrelevant. The position is set too: an embedded view
  // goes to the host's top left corner.
  win::SetWindowPos(Handle(), 0, 0, 0, width, height, win::SWP_NOZORDER);
}

void Tfrm_ViewBase::Embed(win::HWND hostWindow, const ViewSize* size) {
  hostWindow_ = hostWindow;
  // Kept for the comparison at the end, which shows whether reparenting gave the view another
  // handle.
  win::HWND before = Handle();
  // A handle that is no window cannot hold the view: it keeps its own window then.
  if (win::IsWindow(hostWindow)) SetParentWindow(hostWindow);  // may give the view a new window
  if (size != nullptr) ResizeWindow(size->width, size->height);
  Show();
  win::RECT host;
  // The host's real size replaces the one given: a host from (100, 50) to (900, 650) makes the
  // view 800 by 600. If the rectangle cannot be read, the earlier size stays.
  if (win::GetWindowRect(hostWindow, &host)) ResizeWindow(host.right - host.left, host.bottom - host.top);
  win::HWND after = Handle();
  if (after != before && win::IsWindow(hostWindow)) {
    // Posted, not sent, so Embed does not wait for the host to handle it.
    win::PostMessage(hostWindow, kViewHandleChangedMessage, 0, static_cast<win::LPARAM>(after));
  }
}

void Tfrm_ViewBase::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case kEmbedViewMessage:
      Embed(static_cast<win::HWND>(message.LParam), reinterpret_cast<const ViewSize*>(message.WParam));
      break;
    case kCanCloseViewMessage: {
      bool canClose = true;
      CanCloseQuery(this, canClose);
      if (auto* answer = reinterpret_cast<uint8_t*>(message.LParam)) *answer = canClose ? 1 : 0;
      break;
    }
    default:
      vcl::TForm::WndProc(message);
  }
}

}  // namespace velquor
