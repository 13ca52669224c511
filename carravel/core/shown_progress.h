#pragma once
// The progress window of a server operation: the caller's, or a default one that shows nothing when it
// passed none; shown with a text at 20 of 100 under the caption "进度", and closed on every path when
// the operation's scope ends.

#include <string>

#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

class ShownProgress {
public:
  ShownProgress(host::IProgressView* progress, const std::string& text);
  ~ShownProgress();
  ShownProgress(const ShownProgress&) = delete;
  ShownProgress& operator=(const ShownProgress&) = delete;

  host::IProgressView* Get() const { return progress_.Get(); }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

}  // namespace carravel
