/*
 * Installs a sink whose captured counted reference keeps the log alive until the destructor takes
 * the sink away.
 */
#include "debug_output_log.h"

#include <string>

#include "win/debug_output.h"

namespace m7host {

DebugOutputLog::DebugOutputLog(host::Debugger& log) {
  win::SetDebugOutputSink([kept = rtl::ComPtr<host::Debugger>(&log)](const std::string& line) {
    kept->Information(line, "", 0);
  });
}

DebugOutputLog::~DebugOutputLog() { win::SetDebugOutputSink(nullptr); }

}  // namespace m7host
