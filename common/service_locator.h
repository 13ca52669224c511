#pragma once
// Finds the host's service library through the window class the host publishes (see
// host/service_library_binding.h). The getter read from the class is cached for the life of the plug-in;
// the library itself is asked from it anew on every call and released after use.

#include "host/debugger_intf.h"
#include "host/object_factory_intf.h"
#include "host/service_factory_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// The current service library, or null while the host has published none.
void GetIServiceFactory(rtl::ComPtr<host::IServiceFactory>& factory);
bool IsServiceFactoryAvailable();
// The host's parameter of that name from the service library; "" when it is not set or there is no library.
std::string GetServiceParam(const std::string& name);
// The library's object factory and log sink; null when the library is not available.
void GetHostObjectFactory(rtl::ComPtr<host::IObjectFactory>& factory);
void GetIDebugger(rtl::ComPtr<host::IDebugger>& debugger);

}  // namespace common
