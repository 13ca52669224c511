/*
 * Runs a piece of work for a service and turns a std::exception into error text, a log line and a
 * failure value. The public guards differ only in result type, failure value and prefix;
 * RunGuarded does the work for them.
 */
#include "carravel/services/service_guard.h"

#include <exception>

#include "common/log.h"

namespace carravel {

std::string OperationTag(const std::string& className, const std::string& operation) {
  return "[" + className + "." + operation + "]异常：";
}

namespace {

template <typename Result>
Result RunGuarded(common::IBaseIntf& service, const std::string& tag, const std::function<Result()>& work,
                  Result failed, const std::string& prefix = "") {
  try {
    return work();
  } catch (const std::exception& e) {
    // The prefix goes only into the service's error text; the log line has the tag and the bare
    // message.
    service.SetErrorMsg(prefix + e.what());
    common::LogError(tag + e.what());
    return failed;
  }
}

}  // namespace

bool Guarded(common::IBaseIntf& service, const std::string& tag, const std::function<bool()>& work) {
  return RunGuarded<bool>(service, tag, work, false);
}

int32_t GuardedCount(common::IBaseIntf& service, const std::string& tag, const std::function<int32_t()>& work) {
  // Failure is -1, so a count of 0 stays a normal result.
  return RunGuarded<int32_t>(service, tag, work, -1);
}

bool GuardedPrefixed(common::IBaseIntf& service, const std::string& tag, const std::string& prefix,
                     const std::function<bool()>& work) {
  return RunGuarded<bool>(service, tag, work, false, prefix);
}

}  // namespace carravel
