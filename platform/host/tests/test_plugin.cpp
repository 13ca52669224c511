// A plug-in for the host's tests. Like the system's plug-ins it finds the service library through the
// host's window class, files its one service class in the host's named class list when started, hands it
// out through GetServiceClass and logs through the library's log sink.

#include <dlfcn.h>

#include <atomic>
#include <exception>
#include <filesystem>
#include <string>

#include "host/named_class_list_intf.h"
#include "host/object_factory_intf.h"
#include "host/plugin_protocol.h"
#include "host/service_library_binding.h"
#include "host/tests/test_echo_intf.h"
#include "rtl/interfaced_object.h"
#include "win/window_class.h"

namespace {

using host::testing::ITestEcho;

win::HWND appHandle = 0;
std::string serviceDll;
// Changed only by EchoService's constructor and destructor, so it returns to zero once the last
// reference to each echo object is gone. It is atomic, so objects may come and go on different
// threads.
std::atomic<int32_t> liveEchoes{0};

class EchoService : public rtl::InterfacedObject<ITestEcho> {
public:
  EchoService() { ++liveEchoes; }
  ~EchoService() override { --liveEchoes; }
  std::string Echo(const std::string& text) override { return "echo:" + text; }
};

// At namespace scope its address stays valid while this library is loaded; ServicesInit hands that
// address to the class list.
const host::ServiceClassRef kEchoServiceClass = host::MakeServiceClass<EchoService, ITestEcho>("TEchoService");
// The list is keyed by the interface's GUID text, not by "TEchoService", so IndexOf must be given
// this same string.
const std::string kEchoServiceName = ITestEcho::IID.ToString();

// The window class serves as a lookup slot: its lpfnWndProc holds the address of a
// ServiceLibraryBinding, not a window procedure, and must not be called as one. The result is null
// while no such class is registered.
rtl::ComPtr<host::IServiceFactory> FindServiceLibrary() {
  win::WNDCLASS wc;
  if (!win::GetClassInfoA(0, host::kServiceLibraryClassName, &wc)) return nullptr;
  const auto* binding = reinterpret_cast<const host::ServiceLibraryBinding*>(wc.lpfnWndProc);
  rtl::ComPtr<host::IServiceFactory> library;
  binding->getter(&library);
  return library;
}

// Goes from service library to object factory to the named list object, and returns null if the
// library, the factory or the object is missing, so callers test the result.
rtl::ComPtr<host::INamedClassList> FindClassList() {
  auto library = FindServiceLibrary();
  if (library == nullptr) return nullptr;
  rtl::ComPtr<host::IObjectFactory> factory;
  library->GetObjectFactory(factory);
  rtl::ComPtr<rtl::IInterface> list;
  if (factory == nullptr || !factory->GetObject(host::kNamedClassListObject, list)) return nullptr;
  return list.As<host::INamedClassList>();
}

// The name this copy of the plug-in was loaded under, so that tests can tell copies apart in the log.
std::string OwnFileName() {
  Dl_info info{};
  // dladdr maps an address to the module containing it, so asking about a function of this file
  // yields this copy's own path.
  if (dladdr(reinterpret_cast<const void*>(&OwnFileName), &info) == 0 || info.dli_fname == nullptr) return "?";
  return std::filesystem::path(info.dli_fname).filename().string();
}

// Looks the library up afresh on each call and keeps no reference between calls. The text is
// dropped when there is no library or no enabled debugger.
void Log(const std::string& text) {
  auto library = FindServiceLibrary();
  if (library == nullptr) return;
  rtl::ComPtr<host::IDebugger> debugger;
  library->GetDebugger(debugger);
  if (debugger != nullptr && debugger->IsEnabled()) debugger->Information(text, "", 0);
}

std::string ParamValue(const std::string& params, const std::string& key) {
  size_t start = params.find(key + "=");
  if (start == std::string::npos) return "";
  start += key.size() + 1;
  // With "SERVICEDLL=a.so;X=1" start is 11 and the semicolon is at 15, giving the four characters
  // "a.so". Without a semicolon the length is huge and substr cuts it at the end of the text.
  return params.substr(start, params.find(';', start) - start);
}

}  // namespace

extern "C" M7_EXPORT void SetAppHandle_50F165E61988(win::HWND handle) { appHandle = handle; }

extern "C" M7_EXPORT void SetServiceFactory_50F165E61988(void*) {}

extern "C" M7_EXPORT void ServicesInit_50F165E61988(const char* params) {
  try {
    serviceDll = ParamValue(params != nullptr ? params : "", "SERVICEDLL");
    if (auto list = FindClassList()) {
      // A second start finds the entry of the first and replaces its class, so the name is not
      // filed twice.
      int32_t index = list->IndexOf(kEchoServiceName);
      if (index < 0) {
        list->Add(kEchoServiceName, &kEchoServiceClass);
      } else {
        list->ReplaceClass(index, &kEchoServiceClass);
      }
    }
    Log("test plug-in started: " + OwnFileName());
  } catch (const std::exception& error) {
    Log(std::string("test plug-in start failed: ") + error.what());
  }
}

// Answers for any name in the host's list, not only the echo service. Exceptions become error
// text, so none crosses the C interface.
extern "C" M7_EXPORT const rtl::ClassRef* GetServiceClass_50F165E61988(const char* name, std::string* error) {
  std::string why;
  const rtl::ClassRef* found = nullptr;
  try {
    std::string wanted = name != nullptr ? name : "";
    auto list = FindClassList();
    int32_t index = list != nullptr ? list->IndexOf(wanted) : -1;
    if (list == nullptr) {
      why = "service library not available";
    } else if (index < 0) {
      why = wanted + "服务不存在或尚未注册！";
    } else {
      found = list->ClassAt(index);
    }
  } catch (const std::exception& raised) {
    why = raised.what();
  }
  // Written on success too, as an empty text, so a caller's earlier message does not linger.
  if (error != nullptr) *error = why;
  return found;
}

extern "C" M7_EXPORT void ServicesFinal_50F165E61988() {
  try {
    if (auto list = FindClassList()) {
      // The index is looked up again because other entries may have been added or removed since
      // the start.
      int32_t index = list->IndexOf(kEchoServiceName);
      if (index >= 0) list->Delete(index);
    }
    Log("test plug-in finished: " + OwnFileName());
  } catch (const std::exception&) {
    // nothing may leave an export
  }
}

extern "C" M7_EXPORT void TestPlugin_Report(std::string* out) {
  if (out != nullptr) *out = "appHandle=" + std::to_string(appHandle) + ";serviceDll=" + serviceDll;
}

extern "C" M7_EXPORT int32_t TestPlugin_LiveEchoes() { return liveEchoes.load(); }
