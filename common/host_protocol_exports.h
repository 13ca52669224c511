#pragma once
// Defines the five host-protocol exports of a plug-in over the bodies in host_protocol.h. Use once, at
// namespace scope, in one source file of the plug-in.

#include "common/host_protocol.h"
#include "host/plugin_protocol.h"

#define M7_HOST_PROTOCOL_EXPORTS()                                                                         \
  extern "C" M7_EXPORT void SetAppHandle_50F165E61988(win::HWND appHandle) {                               \
    common::HostSetAppHandle(appHandle);                                                                   \
  }                                                                                                        \
  extern "C" M7_EXPORT void SetServiceFactory_50F165E61988(void*) {}                                       \
  extern "C" M7_EXPORT void ServicesInit_50F165E61988(const char* params) { common::HostServicesInit(params); } \
  extern "C" M7_EXPORT const rtl::ClassRef* GetServiceClass_50F165E61988(const char* name, std::string* error) { \
    return common::HostGetServiceClass(name, error);                                                       \
  }                                                                                                        \
  extern "C" M7_EXPORT void ServicesFinal_50F165E61988() { common::HostServicesFinal(); }                  \
  static_assert(true, "")
