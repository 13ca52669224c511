#pragma once
// TJexThread: the portal's thread base. It tells the debugger output when a thread is made and when it
// goes, with its class name and thread id, so that a developer can match threads that never end.

#include <functional>
#include <string>

#include "rtl/thread.h"

namespace common {

class TJexThread : public rtl::Thread {
public:
  // Runs body on a new thread, started at once unless createSuspended. Our threads get their id when
  // they start, so a suspended one is announced with id 0.
  TJexThread(std::string className, std::function<void()> body, bool createSuspended = false);
  ~TJexThread() override;

  const std::string& ClassName() const { return className_; }
  void Stop() { Terminate(); }

private:
  std::string className_;
};

}  // namespace common
