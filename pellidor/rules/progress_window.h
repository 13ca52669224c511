#pragma once
// The host's progress window for the span of a scope: shown with the text, a maximum of 100 and the caption
// "进度", closed when the scope ends, also when it raises.

#include <string>

#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace pellidor {

class TProgressWindow {
public:
  explicit TProgressWindow(const std::string& text);
  ~TProgressWindow();
  TProgressWindow(const TProgressWindow&) = delete;
  TProgressWindow& operator=(const TProgressWindow&) = delete;

  host::IProgressView* operator->() const { return progress_.Get(); }
  host::IProgressView* Get() const { return progress_.Get(); }
  // Lets the application draw the window as it stands.
  void ProcessMessages();

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

}  // namespace pellidor
