#include "pellidor/rules/progress_window.h"

#include "common/service_accessors.h"
#include "vcl/kernel/application.h"

namespace pellidor {

TProgressWindow::TProgressWindow(const std::string& text) {
  common::GetIUIService()->GetProgress(progress_);
  progress_->ShowProgress(text, 100, "进度");
}

TProgressWindow::~TProgressWindow() {
  try {
    progress_->CloseProgress();
  } catch (...) {  // a destructor must not raise; the window is the host's to tidy then
  }
}

void TProgressWindow::ProcessMessages() { vcl::Application->ProcessMessages(); }

}  // namespace pellidor
