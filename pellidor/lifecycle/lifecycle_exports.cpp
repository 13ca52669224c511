// The sub-application's lifecycle exports, called by the host on its main thread. The two integer
// arguments of each are not used. No exception crosses to the host.

#include <cstdint>
#include <exception>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "pellidor/lifecycle/company_lifecycle.h"
#include "pellidor/lifecycle/regional_options.h"
#include "pellidor/lifecycle/sub_app_start.h"

namespace {

// Runs the step, logging what escapes it under the export's name; the answer is then false.
template <typename Step>
bool Guarded(const char* name, Step step) {
  try {
    return step();
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + name + "]" + e.what());
    return false;
  }
}

// Declared when the plug-in loads, as the host expects the portal's options to be there.
[[maybe_unused]] const bool optionsDeclared = (pellidor::DeclareRegionalOptionsUntilUnload(), true);

}  // namespace

extern "C" M7_EXPORT bool InitSubApp(intptr_t, intptr_t) { return Guarded("InitSubApp", &pellidor::InitSubApp); }

extern "C" M7_EXPORT bool CompanySwitchedNotify(intptr_t, intptr_t) {
  return Guarded("CompanySwitchedNotify", &pellidor::CompanySwitchedNotify);
}

extern "C" M7_EXPORT bool FreeDLLProc(intptr_t, intptr_t) { return Guarded("FreeDLLProc", &pellidor::FreeDLLProc); }

extern "C" M7_EXPORT bool CloseCustomDBConn(intptr_t, intptr_t) {
  return Guarded("CloseCustomDBConn", &pellidor::CloseCustomDBConn);
}

extern "C" M7_EXPORT bool InitCompany(intptr_t, intptr_t) { return Guarded("InitCompany", &pellidor::InitCompany); }
