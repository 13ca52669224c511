/*
 * Runs the message loop and keeps the hidden application window. Run repeats HandleMessage, which
 * takes one message through ProcessMessage or idles when the queue is empty; OnMessage sees a
 * message before it is translated and dispatched. Exceptions from either path end in
 * HandleException. The window procedure leads back to the global Application, passing a close
 * request to the main form and activation changes to SetActive.
 */
#include "vcl/kernel/application.h"

#include "vcl/controls/form.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/window_class.h"

namespace vcl {

TApplication* const Application = new TApplication(nullptr);

namespace {

constexpr char kApplicationWindowClass[] = "TApplication";

win::LRESULT ApplicationWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  if (msg == win::WM_CLOSE) {
    if (TCustomForm* main = Application->MainForm()) main->Close();
    // Returning here keeps DefWindowProc from destroying the application window on WM_CLOSE.
    return 0;
  }
  if (msg == win::WM_ACTIVATEAPP) {
    Application->SetActive(wParam != 0);
    return 0;
  }
  return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  // The owned components go before the window does, as it owns the top-level forms.
  Destroying();
  DestroyComponents();
  if (handle_) win::DestroyWindow(handle_);
}

const TComponentClass& TApplication::StaticClass() {
  static const TComponentClass cls("TApplication", &TComponent::StaticClass(), nullptr);
  return cls;
}

win::HWND TApplication::Handle() {
  // A stored handle whose window no longer exists is replaced by a new window.
  if (handle_ && win::IsWindow(handle_)) return handle_;
  win::WNDCLASS wc;
  if (!win::GetClassInfo(0, kApplicationWindowClass, &wc)) {
    wc = win::WNDCLASS{};
    wc.lpfnWndProc = &ApplicationWindowProc;
    wc.lpszClassName = kApplicationWindowClass;
    win::RegisterClass(wc);
  }
  handle_ = win::CreateWindowEx(0, kApplicationWindowClass, title_, win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (!handle_) throw rtl::Exception("Error creating the application window");
  return handle_;
}

void TApplication::SetMainForm(TCustomForm* form) {
  // The old link is dropped before the new one is made, so setting the same form again leaves it
  // linked.
  if (mainForm_) mainForm_->RemoveFreeNotification(this);
  mainForm_ = form;
  if (form) form->FreeNotification(this);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Keeps mainForm_ from dangling after the form is freed; a form merely removed from its owner is
  // cleared as well.
  if (operation == opRemove && component == mainForm_) mainForm_ = nullptr;
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (handle_) win::SetWindowText(handle_, title);
}

bool TApplication::ProcessMessage(win::MSG& msg) {
  // The result tells whether a message was taken, not whether it was handled. WM_QUIT also gives
  // true, so ProcessMessages goes on draining the queue after it.
  if (!win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) return false;
  if (msg.message == win::WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  if (OnMessage) OnMessage(msg, handled);
  if (!handled) {
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  win::MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::Idle() {
  bool done = true;
  if (OnIdle) OnIdle(this, done);
  // When OnIdle sets done to false there is no wait, and with the queue still empty the loop calls
  // OnIdle again at once.
  if (done) win::WaitMessage();
}

void TApplication::HandleMessage() {
  try {
    win::MSG msg;
    if (!ProcessMessage(msg)) Idle();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::HandleException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const rtl::EAbort&) {
  } catch (const std::exception& e) {
    // Rethrows out of HandleMessage and so out of Run. An exception that is not a std::exception
    // matches no clause here and leaves the same way.
    if (!OnException) throw;
    OnException(this, e);
  }
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  while (!terminated_) HandleMessage();
}

void TApplication::SetActive(bool active) {
  if (active == active_) return;
  // Set before the event fires, so that a handler reading Active sees the new state.
  active_ = active;
  TNotifyEvent& event = active ? OnActivate : OnDeactivate;
  if (event) event(this);
}

void TApplication::Terminate() { win::PostQuitMessage(0); }

}  // namespace vcl
