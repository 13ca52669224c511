/*
 * Runs the work between two log lines and turns a std::exception into a false result.
 */
#include "carravel/core/traced_call.h"

#include <exception>

#include "common/log.h"

namespace carravel {

bool TracedServerCall(const std::string& routine, common::IErrorInfo& error, const std::function<bool()>& work) {
  common::LogEnter(routine);
  error.Reset();
  bool result = false;
  try {
    result = work();
  } catch (const std::exception& e) {
    common::LogInfo("[异常]" + routine + "：[" + std::string(e.what()) + "]");
    error.SetMessage(e.what());
    result = false;
  }
  // The handler falls through to here, so a caught exception still gets its exit line.
  common::LogLeave(routine);
  return result;
}

}  // namespace carravel
