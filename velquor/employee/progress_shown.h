#pragma once
// The host's progress window shown with a text, a maximum and the caption "进度" for a scope, and closed
// on every way out of it.

#include <string>

#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/employee/association_texts.h"

namespace velquor {

class ProgressShown {
public:
  ProgressShown(const std::string& text, int max) : progress_(HostProgress()) {
    if (progress_) progress_->ShowProgress(text, max, "进度");
  }
  ~ProgressShown() {
    if (progress_) progress_->CloseProgress();
  }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

  host::IProgressView* View() const { return progress_.Get(); }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

}  // namespace velquor
