#pragma once
// The application: a hidden window of its own, the main form, and the message loop on the calling
// thread's queue (ProcessMessages, HandleMessage, Run) with the OnMessage and OnIdle hooks.

#include <exception>
#include <functional>
#include <string>

#include "vcl/kernel/component.h"
#include "win/message_queue.h"

namespace vcl {

class TCustomForm;

using TMessageEvent = std::function<void(win::MSG& msg, bool& handled)>;
using TIdleEvent = std::function<void(TObject* sender, bool& done)>;
using TExceptionEvent = std::function<void(TObject* sender, const std::exception& error)>;

class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The hidden window (class "TApplication") that owns the top-level forms; made on first use.
  win::HWND Handle();
  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* form);
  // Makes a form of T owned by the application; the first one becomes the main form.
  template <class T>
  T* CreateForm() {
    T* form = vcl::Create<T>(this);
    if (!mainForm_) SetMainForm(form);
    return form;
  }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Handles every message waiting in the queue, then returns.
  void ProcessMessages();
  // Handles one message, or idles (OnIdle, then waits for a message) when there is none.
  void HandleMessage();
  // Shows the main form and handles messages until the application terminates.
  void Run();
  // Ends Run once the quit message is read.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Passes an exception caught in the message loop to OnException; without one it goes on to the caller.
  // EAbort is dropped silently.
  void HandleException(std::exception_ptr error);

  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int ms) { hintHidePause_ = ms; }
  int HintPause() const { return hintPause_; }
  void SetHintPause(int ms) { hintPause_ = ms; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value) { showHint_ = value; }

  // Whether the application is the one the user works in; the application window's WM_ACTIVATEAPP
  // sets it, firing OnActivate or OnDeactivate when it changes.
  bool Active() const { return active_; }
  void SetActive(bool active);

  TMessageEvent OnMessage;
  TIdleEvent OnIdle;
  TExceptionEvent OnException;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  bool ProcessMessage(win::MSG& msg);
  void Idle();

  win::HWND handle_ = 0;
  TCustomForm* mainForm_ = nullptr;
  std::string title_;
  bool terminated_ = false;
  int hintHidePause_ = 2500;
  int hintPause_ = 500;
  bool showHint_ = true;
  bool active_ = false;
};

extern TApplication* const Application;

}  // namespace vcl
