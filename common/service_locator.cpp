/*
 * Reaches the host's service library through a getter function that the host publishes in a window
 * class. CachedGetter finds that function and remembers it; GetIServiceFactory calls it for a
 * library reference, and the other functions build on that. Each output pointer is reset first, so
 * a caller's old reference never survives a failed look-up.
 */
#include "common/service_locator.h"

#include <mutex>

#include "host/service_library_binding.h"
#include "win/module.h"
#include "win/window_class.h"

namespace common {

namespace {

// Written once, by the first call that finds the host's class; never looked up again after that.
std::mutex bindingMutex;
// Null means not found yet: a failed look-up stores nothing, so the next call searches again.
host::ServiceLibraryGetter cachedGetter = nullptr;
void* cachedData = nullptr;

host::ServiceLibraryGetter CachedGetter() {
  std::lock_guard lock(bindingMutex);
  if (cachedGetter == nullptr) {
    win::WNDCLASS wc;
    // The address of a function in this module yields the module's own handle, not that of the
    // host program.
    win::HINSTANCE self = win::HInstanceOf(reinterpret_cast<const void*>(&CachedGetter));
    if (win::GetClassInfoA(self, host::kServiceLibraryClassName, &wc) && wc.lpfnWndProc != nullptr) {
      // The class's window procedure field holds the address of a binding record, not a callable
      // procedure.
      const auto* binding = reinterpret_cast<const host::ServiceLibraryBinding*>(wc.lpfnWndProc);
      cachedGetter = binding->getter;
      cachedData = binding->data;
    }
  }
  return cachedGetter;
}

}  // namespace

void GetIServiceFactory(rtl::ComPtr<host::IServiceFactory>& factory) {
  factory.Reset();
  // The getter runs after CachedGetter has released the mutex, so it may call back into these
  // functions without deadlock.
  if (host::ServiceLibraryGetter getter = CachedGetter()) getter(&factory);
}

std::string GetServiceParam(const std::string& name) {
  rtl::ComPtr<host::IServiceFactory> factory;
  GetIServiceFactory(factory);
  return factory == nullptr ? std::string() : factory->GetParamByName(name);
}

bool IsServiceFactoryAvailable() {
  rtl::ComPtr<host::IServiceFactory> factory;
  GetIServiceFactory(factory);
  return factory != nullptr;
}

void GetHostObjectFactory(rtl::ComPtr<host::IObjectFactory>& factory) {
  factory.Reset();
  rtl::ComPtr<host::IServiceFactory> library;
  GetIServiceFactory(library);
  if (library != nullptr) library->GetObjectFactory(factory);
}

void GetIDebugger(rtl::ComPtr<host::IDebugger>& debugger) {
  debugger.Reset();
  rtl::ComPtr<host::IServiceFactory> library;
  GetIServiceFactory(library);
  if (library != nullptr) library->GetDebugger(debugger);
}

}  // namespace common
