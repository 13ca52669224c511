#include "velquor/employee/logged_routine.h"

#include <exception>

#include "common/log.h"

namespace velquor {

void RunLogged(const std::string& qualifiedName, const std::function<void()>& routine) {
  try {
    routine();
  } catch (const std::exception& e) {
    common::LogError("[" + qualifiedName + "]" + e.what());
  } catch (...) {
    // Whatever else a component raises must not reach the host either.
    common::LogError("[" + qualifiedName + "] unknown exception");
  }
}

}  // namespace velquor
