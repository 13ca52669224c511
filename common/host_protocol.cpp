#include "common/host_protocol.h"

#include <exception>

#include "common/param_value.h"
#include "common/service_locator.h"
#include "common/service_procedures.h"
#include "host/object_factory_intf.h"
#include "rtl/format.h"

namespace common {

namespace {

struct PluginState {
  win::HWND applicationHandle = 0;
  win::HWND savedAppHandle = 0;
  std::string serviceLibraryPath;
  std::string serviceLibraryFolder;
  rtl::ComPtr<host::INamedClassList> classList;
};

// Never destroyed, so that the finalisation below finds it whatever the order of static destructors.
PluginState& State() {
  static auto* state = new PluginState;
  return *state;
}

// Unloading the plug-in runs its static destructors: that is this unit's finalisation.
struct Finalization {
  ~Finalization() { FinalizeHostProtocol(); }
} finalization;

std::string FolderOf(const std::string& path) {
  size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

win::HWND ApplicationHandle() { return State().applicationHandle; }

win::HWND SavedAppHandle() { return State().savedAppHandle; }

std::string ServiceLibraryPath() { return State().serviceLibraryPath; }

std::string ServiceLibraryFolder() { return State().serviceLibraryFolder; }

void GetServiceClassList(rtl::ComPtr<host::INamedClassList>& list) {
  PluginState& state = State();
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
  PluginState& state = State();
  state.savedAppHandle = state.applicationHandle;
  state.applicationHandle = appHandle;
}

void HostServicesInit(const char* params) noexcept {
  try {
    PluginState& state = State();
    state.serviceLibraryPath = GetParamValue(params != nullptr ? params : "", "SERVICEDLL");
    state.serviceLibraryFolder = FolderOf(state.serviceLibraryPath);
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

void HostServicesFinal() noexcept { RunServiceFinalProcs(); }

void FinalizeHostProtocol() noexcept {
  PluginState& state = State();
  state.classList.Reset();
  if (state.savedAppHandle != 0) state.applicationHandle = state.savedAppHandle;
  state.savedAppHandle = 0;
  ClearServiceProcs();
  state.serviceLibraryPath.clear();
  state.serviceLibraryFolder.clear();
}

}  // namespace common
