#pragma once
// The host's UI service without a screen. Every box is written to a journal (kind, text exactly as
// passed, title, buttons, answer), which tests and the demo read. Questions take their answers from a
// queue that a test or a demo script fills; while it is empty, from the standing answers (a demo
// scenario's, given where its script gives none); a question with neither raises EUnansweredQuestion,
// unless a default answer was set (the demo's choice) or a person sits at the screen (a window session):
// the person is shown every box and answers the questions that nothing queued answers for.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/busy_indicator.h"
#include "host/progress_view.h"
#include "host/ui_service_intf.h"
#include "host/wait_form.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace host {

enum class MessageKind { Information, Error, Warning, YesNo, YesNoCancel, MessageWithButton, Buttons, ChooseFolder };

struct MessageRecord {
  MessageKind kind;
  std::string text;
  std::string title;    // the caller's title, when the box has one
  std::string buttons;  // the button captions, ";"-separated, when the caller chose them
  int32_t answer = 0;   // the answer given to a question; 1 for plain boxes
};

class EUnansweredQuestion : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

class UIService : public rtl::InterfacedObject<IUIService> {
public:
  UIService();

  // Script side.
  void QueueAnswer(int32_t answer);
  // Taken in their order by questions that find no queued answer.
  void QueueStandingAnswer(int32_t answer);
  void SetDefaultAnswer(std::optional<int32_t> answer);
  // Shows the box (its answer 0 for a question) and gives the person's answer, 1..choices.
  using Person = std::function<int32_t(const MessageRecord& box, int32_t choices)>;
  void SetPerson(Person person);
  // The next folder dialog's choice; nullopt cancels it. A folder dialog with none queued is the
  // person's (vcl::SelectDirectory), else raises.
  void QueueFolder(std::optional<std::string> folder);
  std::vector<MessageRecord> Journal() const;
  void ClearJournal();
  size_t PendingAnswers() const;
  const rtl::ComPtr<ProgressWindow>& Progress() const { return progress_; }
  const rtl::ComPtr<BusyIndicator>& Busy() const { return busy_; }
  const rtl::ComPtr<WaitForm>& Wait() const { return waitForm_; }

  void ShowInfo(const std::string& text, int32_t detail) override;
  void ShowError(const std::string& text, int32_t detail) override;
  void ShowWarning(const std::string& text, int32_t detail) override;
  bool AskYesNo(const std::string& text, int32_t detail) override;
  int32_t AskYesNoCancel(const std::string& text, int32_t detail) override;
  // Journaled with the title as title and the initial folder as text; answer 1 chosen, 0 cancelled.
  bool ChooseFolder(std::string& folder, const std::string& title, const std::string& initialFolder) override;
  void GetProgress(rtl::ComPtr<IProgressView>& progress) override;
  void GetBusyIndicator(rtl::ComPtr<IBusyIndicator>& indicator) override;
  void ShowMessageWithButton(const std::string& text, const std::string& buttonCaption,
                             const std::string& title) override;
  int32_t AskButtons(const std::string& title, const std::string& text, const std::string& captions) override;
  void GetWaitForm(rtl::ComPtr<IWaitForm>& form) override;

private:
  // Journals a plain box and shows it to the person, if one is there.
  void Record(MessageRecord record);
  // The queued, standing or default answer; none when the person is to answer.
  // The next answer for a question with answers 1..choices; raises when none is queued or it is out of range.
  std::optional<int32_t> QueuedAnswer(const std::string& text, int32_t choices);
  int32_t Answer(MessageKind kind, const std::string& text, const std::string& title, const std::string& buttons,
                 int32_t choices);
  Person CurrentPerson() const;

  mutable std::mutex mutex_;
  std::vector<MessageRecord> journal_;
  std::deque<int32_t> answers_;
  std::deque<int32_t> standingAnswers_;
  std::deque<std::optional<std::string>> folders_;
  std::optional<int32_t> defaultAnswer_;
  Person person_;
  rtl::ComPtr<ProgressWindow> progress_;
  rtl::ComPtr<BusyIndicator> busy_ = rtl::MakeCom<BusyIndicator>();
  rtl::ComPtr<WaitForm> waitForm_ = rtl::MakeCom<WaitForm>();
};

}  // namespace host
