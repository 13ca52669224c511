#pragma once
// The debugger's output (win::OutputDebugString: the plug-ins' thread traces) goes to the host's log while
// this lives, not to the console, whose lines are the program's report. It keeps the log alive, so that
// the lines of threads that end as the host is torn down are logged too.

#include "host/debugger.h"
#include "rtl/com_ptr.h"

namespace m7host {

class DebugOutputLog {
public:
  explicit DebugOutputLog(host::Debugger& log);
  // The debugger's output goes back to standard error.
  ~DebugOutputLog();
  DebugOutputLog(const DebugOutputLog&) = delete;
  DebugOutputLog& operator=(const DebugOutputLog&) = delete;
};

}  // namespace m7host
