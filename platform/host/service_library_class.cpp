/*
 * Keeps one process-wide pointer to the published library and hangs the address of a constant
 * getter record on a registered window class, through which plug-ins reach it. The constructor
 * fills the pointer, the destructor empties it, and the getter copies it out through Current, all
 * under one mutex.
 */
#include "host/service_library_class.h"

#include <mutex>

#include "host/service_library_binding.h"
#include "win/window_class.h"

namespace host {

namespace {

std::mutex currentMutex;
rtl::ComPtr<ServiceLibrary> current;  // guarded by currentMutex

void GetPublishedLibrary(rtl::ComPtr<IServiceFactory>* library) {
  if (library == nullptr) return;
  *library = ServiceLibraryClass::Current();
}

const ServiceLibraryBinding kBinding{&GetPublishedLibrary, nullptr};

}  // namespace

ServiceLibraryClass::ServiceLibraryClass(ServiceLibrary& library) {
  std::lock_guard lock(currentMutex);
  if (current != nullptr) throw EServiceLibraryClass("A service library is already published");
  win::WNDCLASS wc;
  wc.style = win::CS_GLOBALCLASS;
  // The field carries the binding's address, not a procedure: plug-ins read it back with GetClassInfoA.
  wc.lpfnWndProc = reinterpret_cast<win::WNDPROC>(const_cast<ServiceLibraryBinding*>(&kBinding));
  wc.lpszClassName = kServiceLibraryClassName;
  if (win::RegisterClass(wc) == 0) {
    throw EServiceLibraryClass(std::string("Cannot register the window class ") + kServiceLibraryClassName);
  }
  // Set last, so a failed registration leaves nothing published.
  current.Reset(&library);
}

ServiceLibraryClass::~ServiceLibraryClass() {
  // Declared outside the locked block: the reference is dropped after the mutex is free, so a
  // library destroyed here may still lead to a call of Current.
  rtl::ComPtr<ServiceLibrary> withdrawn;
  {
    std::lock_guard lock(currentMutex);
    win::UnregisterClass(kServiceLibraryClassName, 0);
    withdrawn.Swap(current);
  }
}

rtl::ComPtr<ServiceLibrary> ServiceLibraryClass::Current() {
  std::lock_guard lock(currentMutex);
  return current;
}

}  // namespace host
