#pragma once
// The UI service's wait form: the same small form as the host's wait hint, showing the text until it is
// closed. It keeps the texts it was shown with, in order, which tests and the demo read.

#include <mutex>
#include <string>
#include <vector>

#include "host/wait_form_intf.h"
#include "host/wait_hint_window.h"
#include "rtl/interfaced_object.h"

namespace host {

class WaitForm : public rtl::InterfacedObject<IWaitForm> {
public:
  bool Visible() const;
  // The text shown; empty while closed.
  std::string Text() const;
  std::vector<std::string> Shown() const;

  // On the UI thread.
  void Show(const std::string& text) override;
  void Close() override;

private:
  mutable std::mutex mutex_;
  WaitHintWindow window_;
  std::vector<std::string> shown_;
};

}  // namespace host
