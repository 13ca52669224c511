/*
 * Collects calls under a mutex and passes each one on to an optional listener. Readers get copies,
 * so they can go through them while other threads record.
 */
#include "host/scripted/call_journal.h"

namespace host {

std::string RecordedCall::Text() const {
  // Invalid UTF-8 in an argument is replaced; the default handler would throw.
  return component + "." + operation + " " + arguments.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json PointerArgument(const void* pointer) {
  return pointer == nullptr ? nlohmann::json() : nlohmann::json("pointer");
}

void CallJournal::Record(RecordedCall call) {
  std::function<void(const RecordedCall&)> listener;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock and called after it, so a listener may use the journal itself without
    // a deadlock.
    listener = listener_;
    // A call's arguments may be a whole list of records: copied only when a listener still needs them.
    if (keep_ && listener) {
      calls_.push_back(call);
    } else if (keep_) {
      calls_.push_back(std::move(call));
    }
  }
  if (listener) listener(call);
}

std::vector<RecordedCall> CallJournal::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<RecordedCall> CallJournal::CallsOf(const std::string& qualifiedOperation) const {
  std::vector<RecordedCall> matching;
  // Calls takes the lock, so this method must not hold the non-recursive mutex.
  for (const RecordedCall& call : Calls()) {
    if (call.component + "." + call.operation == qualifiedOperation) matching.push_back(call);
  }
  return matching;
}

void CallJournal::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void CallJournal::KeepCalls(bool keep) {
  std::lock_guard lock(mutex_);
  // Calls kept so far stay until Clear.
  keep_ = keep;
}

bool CallJournal::KeepsCalls() const {
  std::lock_guard lock(mutex_);
  return keep_;
}

bool CallJournal::Recording() const {
  std::lock_guard lock(mutex_);
  return keep_ || listener_ != nullptr;
}

void CallJournal::SetListener(std::function<void(const RecordedCall&)> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

}  // namespace host
