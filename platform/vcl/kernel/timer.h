#pragma once
// TTimer: fires OnTimer every Interval milliseconds through the message loop of the thread that made
// it (a platform timer on a hidden window of its own), on the runtime's clock. Setting Enabled, Interval
// or the handler (SetOnTimer) starts the interval again; Enabled false or Interval 0 stops the timer.
// An exception from OnTimer goes to the application's exception handling.

#include <string_view>

#include "vcl/kernel/component.h"
#include "win/types.h"

namespace vcl {

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TTimer>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  void SetOnTimer(TNotifyEvent handler);
  // Whether the platform timer runs.
  bool Running() const { return running_; }

  TNotifyEvent OnTimer;

protected:
  virtual void Timer();

private:
  friend win::LRESULT TimerWindowProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
  void UpdateTimer();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  win::HWND window_ = 0;
  bool running_ = false;
};

}  // namespace vcl
