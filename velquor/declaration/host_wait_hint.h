#pragma once
// The host's wait hint with a text, hidden again on every way out of the scope that shows it.

#include <string>

namespace velquor {

class HostWaitHint {
public:
  explicit HostWaitHint(const std::string& text) { Show(text); }
  ~HostWaitHint() { Hide(); }
  HostWaitHint(const HostWaitHint&) = delete;
  HostWaitHint& operator=(const HostWaitHint&) = delete;

  void Show(const std::string& text);
  void Hide();

private:
  bool shown_ = false;
};

}  // namespace velquor
