/*
 * Shows the host's progress display for as long as an object lives: the constructor opens it, and
 * Close or the destructor ends it. Without a display the calls do nothing.
 */
#include "velquor/core/progress_display.h"

#include "common/service_accessors.h"

namespace velquor {

namespace {

constexpr int kStep = 100;

}  // namespace

ProgressDisplay::ProgressDisplay(const std::string& text, int max) {
  common::GetIUIService()->GetProgress(progress_);
  if (progress_ != nullptr) progress_->ShowProgress(text, max, "进度");
}

ProgressDisplay::~ProgressDisplay() { Close(); }

void ProgressDisplay::Advance() {
  if (progress_ != nullptr) progress_->SetPosition(progress_->GetPosition() + kStep);
}

void ProgressDisplay::Close() {
  if (progress_ != nullptr) progress_->CloseProgress();
  // Dropping the pointer makes a second Close, such as the destructor's after an explicit one, do
  // nothing.
  progress_ = nullptr;
}

}  // namespace velquor
