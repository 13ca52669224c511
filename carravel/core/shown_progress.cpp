/*
 * Shows the view on construction and closes it on destruction, holding a reference in between.
 */
#include "carravel/core/shown_progress.h"

#include "carravel/core/default_progress_view.h"

namespace carravel {

ShownProgress::ShownProgress(host::IProgressView* progress, const std::string& text, Start start)
    : progress_(ProgressOrDefault(progress)) {
  progress_->ShowProgress(text, 100, "进度");
  // Read after ShowProgress, so TwentyOn adds to what that call left: 30 becomes 50.
  progress_->SetPosition(start == Start::TwentyOn ? progress_->GetPosition() + 20 : 20);
}

ShownProgress::~ShownProgress() { progress_->CloseProgress(); }

}  // namespace carravel
