// Valdris, the host's service-library file. The portal plug-in loads it by name and calls
// InitServiceFactory with a zero-filled buffer holding the sub-application code ("M7").
//
// In a host process the service library is already published (host runtime); InitServiceFactory then
// only records the code in it. In a process without one (a plug-in started by a tool or a test) it makes a
// library of its own, logging under "Log" beside the program, and publishes it until this file is
// unloaded.

#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "host/service_library.h"
#include "host/service_library_class.h"
#include "win/path.h"

namespace {

struct OwnLibrary {
  rtl::ComPtr<host::ServiceLibrary> library;
  std::unique_ptr<host::ServiceLibraryClass> published;
};

OwnLibrary ownLibrary;  // released when this file is unloaded

constexpr size_t kBufferSize = 4096;

std::string CodeFrom(const char* buffer) {
  if (buffer == nullptr) return "";
  return std::string(buffer, strnlen(buffer, kBufferSize));
}

rtl::ComPtr<host::ServiceLibrary> PublishOwnLibrary() {
  host::DebuggerSettings settings;
  settings.logFolder = win::ExtractFilePath(win::RunningProgramPath()) + "Log";
  settings.programName = win::ChangeFileExt(win::ExtractFileName(win::RunningProgramPath()), "");
  ownLibrary.library = new host::ServiceLibrary(settings);
  ownLibrary.published = std::make_unique<host::ServiceLibraryClass>(*ownLibrary.library);
  return ownLibrary.library;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void InitServiceFactory(const char* buffer) {
  try {
    rtl::ComPtr<host::ServiceLibrary> library = host::ServiceLibraryClass::Current();
    if (library == nullptr) library = PublishOwnLibrary();
    std::string code = CodeFrom(buffer);
    if (!code.empty()) library->SetSubAppCode(code);
  } catch (const std::exception&) {
    // Nothing is answered: the caller finds out through the library lookup, which then yields null.
  }
}
