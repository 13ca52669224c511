#pragma once
// The calls the scripted outside components received, in order: component, operation and the arguments
// as a JSON array in the operation's order (null for a progress display or reserved pointer). Tests read
// it; the host program prints each call as it comes.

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
  // Called outside the lock with every call recorded from now on.
  void SetListener(std::function<void(const RecordedCall&)> listener);

private:
  mutable std::mutex mutex_;
  std::vector<RecordedCall> calls_;
  std::function<void(const RecordedCall&)> listener_;
};

}  // namespace host
