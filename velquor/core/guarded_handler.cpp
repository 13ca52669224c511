/*
 * Runs a callable inside a try block and turns a std::exception into a log entry. The two variants
 * that tell the user share one helper and differ only in the callback that shows the message; the
 * quiet variant has its own catch clauses and shows nothing.
 */
#include "velquor/core/guarded_handler.h"

#include <exception>
#include <string>

#include "common/log.h"
#include "common/user_messages.h"

namespace velquor {

namespace {

void RunGuardedTelling(const char* routine, const std::function<void()>& handler,
                       const std::function<void(const std::string& message)>& tell) {
  try {
    handler();
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + routine + "]" + e.what());
    tell(e.what());
  }
}

}  // namespace

void RunGuarded(const char* routine, const std::function<void()>& handler) {
  RunGuardedTelling(routine, handler, [](const std::string& message) { common::Warn(message); });
}

void RunGuardedInforming(const char* routine, const char* prefix, const std::function<void()>& handler) {
  // The lambda keeps only the prefix pointer, which is enough because it runs before this function
  // returns.
  RunGuardedTelling(routine, handler, [prefix](const std::string& message) { common::Inform(prefix + message); });
}

void RunLogged(const char* tag, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    common::LogError(std::string(tag) + e.what());
  } catch (...) {
    // Whatever else a component raises must not reach the host either.
    common::LogError(std::string(tag) + " unknown exception");
  }
}

}  // namespace velquor
