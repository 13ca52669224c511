#include "common/log.h"

#include <exception>
#include <utility>

#include "common/service_locator.h"
#include "rtl/format.h"

namespace common {

namespace {

// The sink when the library is available and the sink enabled; null otherwise.
rtl::ComPtr<host::IDebugger> EnabledSink() {
  if (!IsServiceFactoryAvailable()) return nullptr;
  rtl::ComPtr<host::IDebugger> debugger;
  GetIDebugger(debugger);
  if (debugger == nullptr || !debugger->IsEnabled()) return nullptr;
  GetIDebugger(debugger);  // fetched again for the call itself, as every line does
  return debugger;
}

}  // namespace

void LogInfo(const std::string& text, const std::string& detail, int32_t level) {
  if (auto sink = EnabledSink()) sink->Information(text, detail, level);
}

void LogInfoFmt(const std::string& pattern, std::initializer_list<rtl::FormatArg> args, const std::string& detail,
                int32_t level) {
  if (auto sink = EnabledSink()) sink->Information(rtl::Format(pattern, args), detail, level);
}

void LogEnter(const std::string& routine, const std::string& detail) {
  if (auto sink = EnabledSink()) sink->Enter(routine, detail);
}

void LogLeave(const std::string& routine, const std::string& detail) {
  if (auto sink = EnabledSink()) sink->Leave(routine, detail);
}

void LogError(const std::string& text, const std::string& detail, int32_t level) {
  if (!IsServiceFactoryAvailable()) return;
  rtl::ComPtr<host::IDebugger> sink;
  GetIDebugger(sink);
  if (sink == nullptr) return;
  if (!text.empty() && text.front() == '[') {
    sink->ErrorW(text, detail, level);
  } else {
    sink->ErrorA(text, detail, level);
  }
}

LogTrace::LogTrace(std::string routine) : routine_(std::move(routine)) { LogEnter(routine_); }

LogTrace::~LogTrace() {
  // A destructor may run during unwinding: a failing sink must not end the process.
  try {
    LogLeave(routine_);
  } catch (const std::exception&) {
  }
}

}  // namespace common
