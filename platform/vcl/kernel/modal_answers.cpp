/*
 * Answers modal dialogs from a queue, so that code which opens them can run with no user. The
 * modal hook hands each dialog to Answer, which runs the next queued answer; the idle handler then
 * watches the dialogs still running. Both ways of failing end in Abandon, which closes the dialog
 * and throws.
 */
#include "vcl/kernel/modal_answers.h"

#include <algorithm>

#include "rtl/clock.h"
#include "vcl/testing/driver_error.h"
#include "vcl/controls/form.h"
#include "win/thread_ids.h"
#include "win/timer.h"

namespace vcl::driver {

namespace {

bool TimerPending() {
  return win::detail::MsUntilNextTimer(win::GetCurrentThreadId(), win::detail::MessageFilter{}) != rtl::kInfinite;
}

std::string DescribeDialog(const TCustomForm& dialog) {
  return dialog.ClassName() + (dialog.Caption().empty() ? "" : " '" + dialog.Caption() + "'");
}

}  // namespace

TModalAnswers::TModalAnswers() : TComponent(nullptr) {
  SetModalHook([this](TCustomForm& dialog) { Answer(dialog); });
  previousIdle_ = Application->OnIdle;
  Application->OnIdle = [this](TObject* sender, bool& done) { GuardIdle(sender, done); };
}

TModalAnswers::~TModalAnswers() {
  SetModalHook(nullptr);
  // Puts back the handler saved at construction, so instances that overlap must be destroyed in
  // reverse order.
  Application->OnIdle = previousIdle_;
}

void TModalAnswers::Queue(ModalAnswer answer) { answers_.push_back(std::move(answer)); }

void TModalAnswers::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove) std::erase(running_, component);
}

void TModalAnswers::Answer(TCustomForm& dialog) {
  shown_.push_back(dialog.ClassName());
  if (answers_.empty()) Abandon(dialog, "no answer was queued for the modal dialog " + DescribeDialog(dialog));
  ModalAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  answer(dialog);
  // Listed after its answer has run, so GuardIdle does not judge a dialog while it is still being
  // answered.
  running_.push_back(&dialog);
  dialog.FreeNotification(this);
}

void TModalAnswers::GuardIdle(TObject* sender, bool& done) {
  if (previousIdle_) previousIdle_(sender, done);
  // Dialogs that have ended leave first, so back() is the latest one still modal.
  std::erase_if(running_, [](TCustomForm* dialog) { return !dialog->Modal(); });
  if (!done || running_.empty()) return;
  TCustomForm& dialog = *running_.back();
  // A pending timer may still close the dialog, so it is given up only when none is left.
  if (dialog.ModalResult() == mrNone && !TimerPending()) {
    Abandon(dialog, "the answer left the modal dialog " + DescribeDialog(dialog) + " open with nothing more to come");
  }
}

void TModalAnswers::Abandon(TCustomForm& dialog, const std::string& reason) {
  // The loop ends even if the application swallows the error.
  dialog.SetModalResult(mrCancel);
  dialog.Hide();
  throw EDriverError(reason);
}

}  // namespace vcl::driver
