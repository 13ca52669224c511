#include "dialogs/main_thread_call.h"

#include "common/host_window.h"
#include "vcl/controls/win_control.h"
#include "win/thread_ids.h"

namespace dialogs {

namespace {

// The argument record is the caller's routine; the caller waits, so it outlives the call.
int32_t RunRoutine(void* data) { return (*static_cast<const std::function<int32_t()>*>(data))(); }

}  // namespace

int32_t CallOnMainThread(const std::function<int32_t()>& routine) {
  if (win::IsMainThread()) return routine();
  void* record = const_cast<std::function<int32_t()>*>(&routine);
  return static_cast<int32_t>(common::SendProcToMainFrame(&RunRoutine, record));
}

void DestroyHandles(vcl::TWinControl& control) {
  for (int i = 0; i < control.ControlCount(); ++i) {
    if (auto* child = dynamic_cast<vcl::TWinControl*>(control.Controls(i))) DestroyHandles(*child);
  }
  control.DestroyHandle();
}

}  // namespace dialogs
