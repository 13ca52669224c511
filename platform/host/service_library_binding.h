#pragma once
// How a plug-in finds the host's service library without being handed it: the host registers the window
// class kServiceLibraryClassName, and the class's lpfnWndProc field holds not a window procedure but the
// address of a ServiceLibraryBinding. A plug-in reads it with GetClassInfoA:
//
//   win::WNDCLASS wc;
//   if (win::GetClassInfoA(instance, host::kServiceLibraryClassName, &wc)) {
//     auto* binding = reinterpret_cast<const host::ServiceLibraryBinding*>(wc.lpfnWndProc);
//     rtl::ComPtr<host::IServiceFactory> library;
//     binding->getter(&library);   // a counted reference, or null once the host has shut its library
//   }
//
// The getter stays callable for the life of the process, so a plug-in may cache it.

#include "host/service_factory_intf.h"
#include "rtl/com_ptr.h"

namespace host {

inline constexpr char kServiceLibraryClassName[] = "_com.kavrin.servcie.nuv.valdrisclass";

// Stores a counted reference to the current service library (or null) into *library.
using ServiceLibraryGetter = void (*)(rtl::ComPtr<IServiceFactory>* library);

struct ServiceLibraryBinding {
  ServiceLibraryGetter getter;
  void* data;  // copied with the getter; not used
};

}  // namespace host
