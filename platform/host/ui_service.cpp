/*
 * Answers message boxes, questions and folder dialogs from scripted queues or a person callback,
 * and keeps a journal of them. Plain boxes go through Record, which journals first and then shows;
 * questions go through Answer, which takes a value from QueuedAnswer or the person, checks its
 * range and journals last. One mutex guards the journal, queues, default and person; it is not
 * held while a box or the folder chooser is open, so those may call back into the service.
 */
#include "host/ui_service.h"

#include <algorithm>

#include "rtl/text_split.h"
#include "vcl/controls/open_dialog.h"

namespace host {

UIService::UIService() : progress_(rtl::MakeCom<ProgressWindow>()) {}

void UIService::QueueAnswer(int32_t answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

void UIService::QueueStandingAnswer(int32_t answer) {
  std::lock_guard lock(mutex_);
  standingAnswers_.push_back(answer);
}

void UIService::SetDefaultAnswer(std::optional<int32_t> answer) {
  std::lock_guard lock(mutex_);
  defaultAnswer_ = answer;
}

std::vector<MessageRecord> UIService::Journal() const {
  std::lock_guard lock(mutex_);
  return journal_;
}

void UIService::ClearJournal() {
  std::lock_guard lock(mutex_);
  journal_.clear();
}

// Neither the default answer nor queued folders are counted.
size_t UIService::PendingAnswers() const {
  std::lock_guard lock(mutex_);
  return answers_.size() + standingAnswers_.size();
}

void UIService::QueueFolder(std::optional<std::string> folder) {
  std::lock_guard lock(mutex_);
  folders_.push_back(std::move(folder));
}

void UIService::SetPerson(Person person) {
  std::lock_guard lock(mutex_);
  person_ = std::move(person);
}

// Hands out a copy, so the caller can run the callback after the lock is released.
UIService::Person UIService::CurrentPerson() const {
  std::lock_guard lock(mutex_);
  return person_;
}

void UIService::Record(MessageRecord record) {
  {
    std::lock_guard lock(mutex_);
    journal_.push_back(record);
  }
  // Shown outside the lock: the box's own loop may show others.
  if (Person person = CurrentPerson()) person(record, 1);
}

// The queue is chosen afresh for each question, so an answer queued later still goes before the
// remaining standing ones. The value is removed here but its range is checked only in Answer.
std::optional<int32_t> UIService::QueuedAnswer(const std::string& text, int32_t choices) {
  std::lock_guard lock(mutex_);
  if (std::deque<int32_t>& queue = answers_.empty() ? standingAnswers_ : answers_; !queue.empty()) {
    const int32_t answer = queue.front();
    queue.pop_front();
    return answer;
  }
  // A default above the range is cut to the last choice: 3 for a yes/no question becomes 2,
  // kAnswerNo.
  if (defaultAnswer_) return std::min(*defaultAnswer_, choices);
  if (person_) return std::nullopt;
  throw EUnansweredQuestion("No answer queued for the question \"" + text + "\"");
}

int32_t UIService::Answer(MessageKind kind, const std::string& text, const std::string& title,
                          const std::string& buttons, int32_t choices) {
  std::optional<int32_t> answer = QueuedAnswer(text, choices);
  if (!answer) answer = CurrentPerson()({kind, text, title, buttons, 0}, choices);
  if (*answer < 1 || *answer > choices) {
    throw EUnansweredQuestion("Answer " + std::to_string(*answer) + " does not fit the question \"" + text +
                              "\" (1.." + std::to_string(choices) + ")");
  }
  // Journaled only now, with the final answer, so boxes shown while the person was deciding stand
  // before this one, and an answer out of range leaves no record.
  std::lock_guard lock(mutex_);
  journal_.push_back({kind, text, title, buttons, *answer});
  return *answer;
}

void UIService::ShowInfo(const std::string& text, int32_t) { Record({MessageKind::Information, text, "", "", 1}); }
void UIService::ShowError(const std::string& text, int32_t) { Record({MessageKind::Error, text, "", "", 1}); }
void UIService::ShowWarning(const std::string& text, int32_t) { Record({MessageKind::Warning, text, "", "", 1}); }

bool UIService::AskYesNo(const std::string& text, int32_t) {
  return Answer(MessageKind::YesNo, text, "", "", 2) == kAnswerYes;
}

int32_t UIService::AskYesNoCancel(const std::string& text, int32_t) {
  return Answer(MessageKind::YesNoCancel, text, "", "", 3);
}

bool UIService::ChooseFolder(std::string& folder, const std::string& title, const std::string& initialFolder) {
  std::optional<std::string> choice;
  // A queued nullopt means cancelled, which an empty choice alone could not tell from nothing
  // queued.
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    if (!folders_.empty()) {
      choice = folders_.front();
      folders_.pop_front();
      queued = true;
    } else if (!person_) {
      throw EUnansweredQuestion("No folder queued for the folder dialog \"" + title + "\"");
    }
  }
  // The person at the screen chooses in the desktop's folder chooser; the lock is not held meanwhile.
  if (std::string chosen; !queued && vcl::SelectDirectory(title, initialFolder, chosen)) choice = chosen;
  std::lock_guard lock(mutex_);
  journal_.push_back({MessageKind::ChooseFolder, initialFolder, title, "", choice ? 1 : 0});
  // On a cancel the caller's folder keeps its value.
  if (choice) folder = *choice;
  return choice.has_value();
}

void UIService::GetProgress(rtl::ComPtr<IProgressView>& progress) { progress = progress_; }
void UIService::GetBusyIndicator(rtl::ComPtr<IBusyIndicator>& indicator) { indicator = busy_; }

void UIService::GetWaitForm(rtl::ComPtr<IWaitForm>& form) { form = waitForm_; }

void UIService::ShowMessageWithButton(const std::string& text, const std::string& buttonCaption,
                                      const std::string& title) {
  Record({MessageKind::MessageWithButton, text, title, buttonCaption, 1});
}

int32_t UIService::AskButtons(const std::string& title, const std::string& text, const std::string& captions) {
  auto buttons = rtl::SplitDelimited(captions, {';', '"', true});
  // At least 1, so that answer 1 fits even when the captions split into nothing; "Retry;Skip"
  // gives 2 and permits 1..2.
  int32_t count = static_cast<int32_t>(std::max<size_t>(buttons.size(), 1));
  return Answer(MessageKind::Buttons, text, title, captions, count);
}

}  // namespace host
