// SetupCef: the browser run-time folder made ready before a web window opens; called on the main thread.

#include <exception>
#include <string>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "ostrane/appsetup/cef_setup.h"

// The text argument is not used. No exception leaves the call: one answers false.
extern "C" M7_EXPORT bool SetupCef(const char*) {
  try {
    return ostrane::RunSetupCef();
  } catch (const std::exception& e) {
    common::LogError(std::string("[SetupCef]") + e.what());
  } catch (...) {
    common::LogError("[SetupCef]");
  }
  return false;
}
