#pragma once
// The calls the scripted outside components received, in order: component, operation and the arguments
// as a JSON array in the operation's order (null for a progress display or reserved pointer). Tests and
// scripted runs read it (the host program prints the calls at the end of a run); a session nobody reads
// (a person at the window) keeps none, so that its memory does not grow with every call.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

struct RecordedCall {
  std::string component;  // the interface's name, such as "IHdsbMgr"
  std::string operation;
  nlohmann::json arguments;

  // "IHdsbMgr.LoadUndeclaredItems [\"13\",\"\",...]"
  std::string Text() const;
};

// How a pointer argument is recorded: null, or "pointer" (a progress display, a reserved pointer).
nlohmann::json PointerArgument(const void* pointer);

class CallJournal {
public:
  void Record(RecordedCall call);
  std::vector<RecordedCall> Calls() const;
  // The calls of one operation ("IHdsbMgr.PrepareWorkData"), in order.
  std::vector<RecordedCall> CallsOf(const std::string& qualifiedOperation) const;
  void Clear();
  // Whether calls from now on are kept (the default) or only handed to the listener.
  void KeepCalls(bool keep);
  bool KeepsCalls() const;
  // Whether a call recorded now is kept or heard: a caller may skip building large arguments otherwise.
  bool Recording() const;
  // Called outside the lock with every call recorded from now on.
  void SetListener(std::function<void(const RecordedCall&)> listener);

private:
  mutable std::mutex mutex_;
  std::vector<RecordedCall> calls_;
  std::function<void(const RecordedCall&)> listener_;
  bool keep_ = true;
};

}  // namespace host
