#include "carravel/core/default_progress_view.h"

#include "common/delay.h"
#include "win/message_queue.h"

namespace carravel {

rtl::ComPtr<host::IProgressView> ProgressOrDefault(host::IProgressView* progress) {
  if (progress != nullptr) return rtl::ComPtr<host::IProgressView>(progress);
  return rtl::MakeCom<TDefaultProgressView>();
}

void StepProgress(host::IProgressView* progress, int32_t step) {
  if (progress == nullptr) return;
  progress->SetPosition(progress->GetPosition() + step);
  int quitCode = 0;
  // A quit seen while repainting belongs to the message loop: hand it back.
  if (common::ProcessPendingMessages(quitCode)) win::PostQuitMessage(quitCode);
}

}  // namespace carravel
