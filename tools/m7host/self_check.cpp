/*
 * Runs its steps one after another on a started host, each adding to a shared list of failures
 * that becomes the result. A step returns early when its later checks need what it failed to get,
 * yet the following steps still run, so one run can report several faults. The library and Tarvex
 * steps go in from outside, through a window class and exported symbols, and compare what they get
 * with the runtime's own objects.
 */
#include "self_check.h"

#include <filesystem>

#include "host/plugin_library.h"
#include "host/service_library_binding.h"
#include "rtl/clock.h"
#include "host/view_protocol.h"
#include "win/window.h"
#include "win/window_class.h"

namespace m7host {

namespace {

using Failures = std::vector<std::string>;

void CheckLibraryLookup(host::HostRuntime& runtime, Failures& failures) {
  win::WNDCLASS wc;
  if (!win::GetClassInfoA(0, host::kServiceLibraryClassName, &wc)) {
    failures.push_back("the service library's window class is not registered");
    return;
  }
  rtl::ComPtr<host::IServiceFactory> library;
  // The class's window procedure field carries a pointer to a ServiceLibraryBinding here, whose
  // getter fills in the library. It may be read only after GetClassInfoA succeeded, since wc is
  // uninitialised before that.
  reinterpret_cast<const host::ServiceLibraryBinding*>(wc.lpfnWndProc)->getter(&library);
  // Both sides are compared as IServiceFactory pointers, because a base's address can differ from
  // that of the whole object.
  if (library.Get() != static_cast<host::IServiceFactory*>(&runtime.Library())) {
    failures.push_back("the window class does not lead to the host's service library");
    return;
  }
  rtl::ComPtr<host::IObjectFactory> factory;
  library->GetObjectFactory(factory);
  rtl::ComPtr<rtl::IInterface> list;
  // The null test comes first, as the call after it goes through factory.
  if (factory == nullptr || !factory->GetObject(host::kNamedClassListObject, list) ||
      list.As<host::INamedClassList>() == nullptr) {
    failures.push_back("the object factory does not hand out the named class list");
  }
}

void CheckLog(host::HostRuntime& runtime, Failures& failures) {
  // An entry is written first, so that the log file for the present time should exist when it is
  // looked for.
  runtime.Library().Log().ErrorA("m7host self-check", "", 0);
  std::string file = runtime.Library().Log().LogFileFor(rtl::Now());
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) failures.push_back("no log file at " + file);
}

void CheckTarvex(host::HostApplication& application, Failures& failures) {
  host::HostRuntime& runtime = application.Runtime();
  std::string error;
  auto tarvex = host::PluginLibrary::Open((std::filesystem::path(runtime.AppDir()) / "libtarvex.so").string(), error);
  if (tarvex == nullptr) {
    failures.push_back("Tarvex: " + error);
    return;
  }
  auto getAppHandle = reinterpret_cast<win::HWND (*)()>(tarvex->Symbol("GetAppHandle"));
  // A missing export and a wrong handle count as the same failure; the null test must precede the
  // call.
  if (getAppHandle == nullptr || getAppHandle() != runtime.AppHandle()) {
    failures.push_back("Tarvex does not report the host's application window");
  }
  auto getMainFrameHandle = reinterpret_cast<win::HWND (*)()>(tarvex->Symbol("GetMainFrameHandle"));
  win::HWND frame = application.MainFrame().Handle();
  if (getMainFrameHandle == nullptr || getMainFrameHandle() != frame) {
    failures.push_back("Tarvex does not report the main frame");
  }
  if (win::FindWindow(host::kMainFrameClassName, "") != frame) {
    failures.push_back("the main frame is not found by its window class");
  }
}

void CheckHostServices(host::HostApplication& application, Failures& failures) {
  const std::pair<rtl::Guid, const char*> services[] = {{host::IUIService::IID, "UI service"},
                                                        {host::IPlatformManager::IID, "platform manager"},
                                                        {host::IBaseFuncs::IID, "base functions"}};
  for (const auto& [iid, name] : services) {
    // Declared inside the loop so that it starts null each time, and one service found cannot hide
    // the next one missing.
    rtl::ComPtr<rtl::IInterface> found;
    application.Runtime().Library().NamedQuery(iid, "Default", found);
    if (found == nullptr) failures.push_back(std::string("the ") + name + " is not filed in the service library");
  }
}

void CheckViewCentre(host::HostApplication& application, Failures& failures) {
  if (!application.ViewCenterError().empty()) failures.push_back("view centre: " + application.ViewCenterError());
}

}  // namespace

std::vector<std::string> RunSelfCheck(host::HostApplication& application, const SelfCheckSay& say) {
  Failures failures;
  CheckLibraryLookup(application.Runtime(), failures);
  CheckLog(application.Runtime(), failures);
  CheckHostServices(application, failures);
  CheckTarvex(application, failures);
  CheckViewCentre(application, failures);
  // A skipped gateway step is told to say and adds no failure, so an empty result does not prove
  // that the gateway was asked.
  CheckGatewayCodeText(application, say, failures);
  return failures;
}

}  // namespace m7host
