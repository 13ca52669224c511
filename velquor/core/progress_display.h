#pragma once
// The host's progress display as the records view drives it: shown with a text, a maximum and the caption
// "进度", advanced 100 at a time from its current position, and closed on every way out.

#include <string>

#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

class ProgressDisplay {
public:
  ProgressDisplay(const std::string& text, int max);
  ~ProgressDisplay();
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  void Advance();
  void Close();
  // For the managers that advance it themselves.
  host::IProgressView* View() const { return progress_.Get(); }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

}  // namespace velquor
