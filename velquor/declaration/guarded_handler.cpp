/*
 * Runs a callback and keeps its exceptions from the caller. RunGuarded logs the message and shows
 * it to the user, while RunLogged works silently and only writes the log.
 */
#include "velquor/declaration/guarded_handler.h"

#include <exception>
#include <string>

#include "common/log.h"
#include "velquor/declaration/decl_check_support.h"

namespace velquor {

// Only exceptions derived from std::exception are caught here; others pass through.
void RunGuarded(const char* routine, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + routine + "]" + e.what());
    WarnUser(e.what());
  }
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
