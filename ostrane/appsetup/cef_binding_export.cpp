// InnerInitSubApp and InnerUnInitSubApp: the browser manager for every browser window of the system, on
// the main thread.

#include <exception>
#include <string>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "ostrane/appsetup/cef_binding.h"

// config: the JSON configuration; on success *intf holds the manager with a reference for the caller.
// No exception leaves the call: one answers false.
extern "C" M7_EXPORT bool InnerInitSubApp(const char* config, zolvane::IMutiProcCefInf** intf) {
  if (intf != nullptr) *intf = nullptr;
  try {
    rtl::ComPtr<zolvane::IMutiProcCefInf> manager;
    if (!ostrane::TCefUsers::Process().Init(config != nullptr ? config : "", manager)) return false;
    if (intf != nullptr) *intf = manager.Detach();
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[InnerInitSubApp]") + e.what());
  } catch (...) {
    common::LogError("[InnerInitSubApp]");
  }
  return false;
}

extern "C" M7_EXPORT void InnerUnInitSubApp() {
  try {
    ostrane::TCefUsers::Process().UnInit();
  } catch (const std::exception& e) {
    common::LogError(std::string("[InnerUnInitSubApp]") + e.what());
  } catch (...) {
    common::LogError("[InnerUnInitSubApp]");
  }
}
