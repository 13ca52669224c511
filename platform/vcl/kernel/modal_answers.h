#pragma once
// Answers that a test queues for the modal dialogs its actions will open. While it exists, each form
// shown modally takes the next answer, in the order queued, as soon as its message loop is about to run;
// the answer reaches the dialog's controls (click OK, type a name, set ModalResult). A modal dialog with
// no answer queued, or one its answer left open with nothing more to come (no message, no timer), raises
// EDriverError out of ShowModal instead of waiting for ever. One instance at a time.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "vcl/kernel/application.h"
#include "vcl/kernel/component.h"

namespace vcl {
class TCustomForm;
}

namespace vcl::driver {

using ModalAnswer = std::function<void(TCustomForm& dialog)>;

class TModalAnswers : public TComponent {
public:
  TModalAnswers();
  ~TModalAnswers() override;

  void Queue(ModalAnswer answer);
  size_t Pending() const { return answers_.size(); }
  // The class names of the dialogs shown modally so far, in order.
  const std::vector<std::string>& Shown() const { return shown_; }

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  void Answer(TCustomForm& dialog);
  void GuardIdle(TObject* sender, bool& done);
  [[noreturn]] void Abandon(TCustomForm& dialog, const std::string& reason);

  std::deque<ModalAnswer> answers_;
  std::vector<std::string> shown_;
  std::vector<TCustomForm*> running_;  // answered dialogs whose modal loop runs, innermost last
  TIdleEvent previousIdle_;
};

}  // namespace vcl::driver
