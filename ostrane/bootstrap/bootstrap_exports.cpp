// BootstrapProc: the host's call that runs the start-up sequence and writes its outcome into the caller's
// parameter text.

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "common/log.h"
#include "common/param_text.h"
#include "host/plugin_protocol.h"
#include "ostrane/bootstrap/bootstrap_action.h"
#include "ostrane/bootstrap/bootstrap_proc.h"

namespace ostrane {

std::string BootstrapOutcome(const std::string& callerText, bool succeeded) {
  std::string text = common::SetKeyValue(callerText, "ExecuteRet", succeeded ? "True" : "False");
  if (!succeeded) text = common::SetKeyValue(text, "returncode", "1");
  return text;
}

}  // namespace ostrane

// The handle and the count are not used. args[0] is the caller's zero-terminated text buffer, large enough
// for the rewritten text; a null array or buffer gets nothing written. No exception leaves the call.
extern "C" M7_EXPORT void BootstrapProc(intptr_t, intptr_t, char** args) {
  bool succeeded = false;
  try {
    succeeded = ostrane::TBootstrapAction::Instance().Execute();
  } catch (const std::exception& error) {
    common::LogError(std::string("[BootstrapProc]") + error.what());
  } catch (...) {
    common::LogError("[BootstrapProc] unknown exception");
  }
  if (args == nullptr || args[0] == nullptr) return;
  const std::string text = ostrane::BootstrapOutcome(args[0], succeeded);
  std::memcpy(args[0], text.c_str(), text.size() + 1);
}
