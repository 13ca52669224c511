#include "common/host_protocol.h"

#include <exception>

#include "common/async_calls_helper.h"
#include "common/param_value.h"
#include "common/plugin_format_settings.h"
#include "common/service_accessors.h"
#include "common/service_locator.h"
#include "common/service_procedures.h"
#include "host/object_factory_intf.h"
#include "rtl/format.h"
#include "win/path.h"

namespace common {

namespace {

// The application object's handle and the one the last SetAppHandle replaced: plain values, nothing to
// free.
win::HWND applicationHandle = 0;
win::HWND savedAppHandle = 0;

struct ServiceLibraryState {
  std::string serviceLibraryPath;
  std::string serviceLibraryFolder;
  rtl::ComPtr<host::INamedClassList> classList;
};

// Made on first use and freed at unload, so that a host that loads and unloads the plug-in again and
// again leaves nothing behind. A pointer rather than an object, so that the finalisation below finds it
// whatever the order of static destructors.
ServiceLibraryState* serviceLibraryState = nullptr;

ServiceLibraryState& State() {
  if (serviceLibraryState == nullptr) serviceLibraryState = new ServiceLibraryState;
  return *serviceLibraryState;
}

// Unloading the plug-in runs its static destructors: that is this unit's finalisation.
struct Finalization {
  ~Finalization() { FinalizeHostProtocol(); }
} finalization;

}  // namespace

win::HWND ApplicationHandle() { return applicationHandle; }

win::HWND SavedAppHandle() { return savedAppHandle; }

std::string ServiceLibraryPath() {
  return serviceLibraryState != nullptr ? serviceLibraryState->serviceLibraryPath : std::string();
}

std::string ServiceLibraryFolder() {
  return serviceLibraryState != nullptr ? serviceLibraryState->serviceLibraryFolder : std::string();
}

void GetServiceClassList(rtl::ComPtr<host::INamedClassList>& list) {
  ServiceLibraryState& state = State();
  if (state.classList == nullptr && IsServiceFactoryAvailable()) {
    rtl::ComPtr<host::IObjectFactory> factory;
    GetHostObjectFactory(factory);
    rtl::ComPtr<rtl::IInterface> object;
    if (factory != nullptr && factory->GetObject(host::kNamedClassListObject, object)) {
      state.classList = object.As<host::INamedClassList>();
    }
  }
  list = state.classList;
}

void RegisterServiceClass(const rtl::Guid& iid, const rtl::ClassRef* cls) {
  std::string name = iid.ToString();
  rtl::ComPtr<host::INamedClassList> list;
  GetServiceClassList(list);
  if (list == nullptr) return;
  int32_t index = list->IndexOf(name);
  if (index < 0) {
    list->Add(name, cls);
  } else {
    list->ReplaceClass(index, cls);
  }
}

void UnregisterServiceClass(const rtl::Guid& iid) {
  try {
    std::string name = iid.ToString();
    rtl::ComPtr<host::INamedClassList> list;
    GetServiceClassList(list);
    if (list == nullptr) return;
    int32_t index = list->IndexOf(name);
    if (index >= 0) list->Delete(index);
  } catch (...) {
    // withdrawing a class that is already gone is no failure
  }
}

void HostSetAppHandle(win::HWND appHandle) noexcept {
  savedAppHandle = applicationHandle;
  applicationHandle = appHandle;
}

void HostServicesInit(const char* params) noexcept {
  try {
    ServiceLibraryState& state = State();
    state.serviceLibraryPath = GetParamValue(params != nullptr ? params : "", "SERVICEDLL");
    state.serviceLibraryFolder = win::ExtractFilePath(state.serviceLibraryPath);
  } catch (...) {
    // the procedures below still run
  }
  RunServiceInitProcs();
}

const rtl::ClassRef* HostGetServiceClass(const char* name, std::string* error) noexcept {
  std::string why;
  const rtl::ClassRef* found = nullptr;
  try {
    std::string wanted = name != nullptr ? name : "";
    rtl::ComPtr<host::INamedClassList> list;
    GetServiceClassList(list);
    if (list == nullptr) {
      why = rtl::Format("服务库不可用，无法查找%s服务！", {wanted});
    } else if (int32_t index = list->IndexOf(wanted); index < 0) {
      why = rtl::Format("%s服务不存在或尚未注册！", {wanted});
    } else {
      found = list->ClassAt(index);
    }
  } catch (const std::exception& raised) {
    found = nullptr;
    why = raised.what();
  } catch (...) {
    found = nullptr;
    why = "查找服务时发生未知异常！";
  }
  if (error != nullptr) {
    try {
      *error = why;
    } catch (...) {
      found = nullptr;
    }
  }
  return found;
}

// The accessors are given back here, not when the library is unmapped: a library that stays mapped
// (another one bound a symbol of it) would release them at exit, after the services' library is gone.
// The pooled calls end here too, while they may still use the accessors and before the unload holds the
// loader's lock: a call that looks up its module there would wait for the unload that waits for it.
void HostServicesFinal() noexcept {
  RunServiceFinalProcs();
  GetAsyncCallsHelper().CancelAll();
  ReleaseServiceAccessors();
}

void FinalizeHostProtocol() noexcept {
  delete serviceLibraryState;  // releases the class list, forgets the library's path and folder
  serviceLibraryState = nullptr;
  if (savedAppHandle != 0) applicationHandle = savedAppHandle;
  savedAppHandle = 0;
  FreeServiceProcs();
  ClearPluginFormatSettings();
}

}  // namespace common
