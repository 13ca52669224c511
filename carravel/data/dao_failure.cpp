#include "carravel/data/dao_failure.h"

#include "common/log.h"

namespace carravel {

std::string ReportDaoFailure(const std::string& className, const std::string& operation, const std::string& message) {
  try {
    common::LogInfo("[异常]" + className + "." + operation + "：[" + message + "]");
  } catch (...) {
    // A log sink that fails must not turn a reported failure into a raised one.
  }
  return message;
}

std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace carravel
