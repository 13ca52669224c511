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
  enum class Start { AtTwenty, TwentyOn };

  // AtTwenty sets the position to 20; TwentyOn moves it 20 on from where it stands.
  ShownProgress(host::IProgressView* progress, const std::string& text, Start start = Start::AtTwenty);
  ~ShownProgress();
  ShownProgress(const ShownProgress&) = delete;
  ShownProgress& operator=(const ShownProgress&) = delete;

  host::IProgressView* Get() const { return progress_.Get(); }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

}  // namespace carravel
