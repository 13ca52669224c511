#pragma once
// The host protocol: the five functions every plug-in exports by name, and what crosses them.
//
//   extern "C" M7_EXPORT void SetAppHandle_50F165E61988(win::HWND appHandle);
//   extern "C" M7_EXPORT void SetServiceFactory_50F165E61988(void* factory);
//   extern "C" M7_EXPORT void ServicesInit_50F165E61988(const char* params);
//   extern "C" M7_EXPORT const rtl::ClassRef* GetServiceClass_50F165E61988(const char* name, std::string* error);
//   extern "C" M7_EXPORT void ServicesFinal_50F165E61988();
//
// - SetAppHandle: the host's application window; the plug-in's forms belong to it from now on.
// - SetServiceFactory: a pointer-sized value (the host passes its IServiceFactory*); plug-ins ignore it.
// - ServicesInit: "key=value" pairs separated by ";", UTF-8; the host passes "SERVICEDLL=<path of the
//   service library file>".
// - GetServiceClass: the service name (usually the GUID text of an interface, "{XXXXXXXX-...}") in, UTF-8;
//   the class filed under it out, or null with the reason written (UTF-8) into *error. *error is emptied
//   first, so a success leaves it empty. error may be null when the caller wants no text.
//   A class handed out is an rtl::TypedClassRef<rtl::IInterface> (see ServiceClassRef below) whose
//   Create() returns a new service object with reference count 0; the caller takes the first reference.
// - ServicesFinal: the plug-in withdraws its service classes; called before the library is unloaded.
//
// Texts are UTF-8 on both sides (the original's wide strings included). No C++ exception may leave an
// export. The host calls all five from its main thread.

#include <cstdint>
#include <string>
#include <utility>

#include "rtl/class_ref.h"
#include "rtl/interface.h"
#include "win/types.h"

// Marks a plug-in's exports: plug-ins are built with hidden visibility, so only these are seen.
#ifndef M7_EXPORT
#define M7_EXPORT __attribute__((visibility("default")))
#endif

namespace host {

inline constexpr char kSetAppHandleExport[] = "SetAppHandle_50F165E61988";
// The base-views plug-in's start-up export: pointer-sized application handle and argument count (unused),
// and an array whose first element is the caller's zero-terminated parameter text buffer, rewritten in
// place with the outcome ("ExecuteRet", "returncode"). A null array or buffer gets nothing written.
inline constexpr char kBootstrapProcExport[] = "BootstrapProc";
using BootstrapProc = void (*)(intptr_t appHandle, intptr_t argCount, char** args);
// The views a plug-in embeds in a host window itself ("showBsryxxMgr" ...): nine pointer-sized arguments,
// the host's application window, the parent control (a vcl::TWinControl* of the host's window that the
// view fills; null: the export does nothing) and seven the host passes as 0.
using EmbeddedViewProc = void (*)(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t,
                                  intptr_t, intptr_t, intptr_t);
// The forms a plug-in shows on the host's call ("showCompMgr" ...): three pointer-sized arguments that
// the plug-in ignores.
using ShowFormProc = void (*)(intptr_t, intptr_t, intptr_t);
// Ostrane's consultation entry, bound by the business views and the host: employer edition as an integer
// (1 yes, 0 no; a bool is not passed, as only its low byte would be defined), navigation id, unit name,
// unit id and position, zero-terminated texts; no result.
inline constexpr char kShowZxzxWebExport[] = "ShowZxzxWeb";
using ShowZxzxWebProc = void (*)(int32_t isM7, const char* navigationId, const char* unitName, const char* unitId,
                                 const char* position);
inline constexpr char kSetServiceFactoryExport[] = "SetServiceFactory_50F165E61988";
inline constexpr char kServicesInitExport[] = "ServicesInit_50F165E61988";
inline constexpr char kGetServiceClassExport[] = "GetServiceClass_50F165E61988";
inline constexpr char kServicesFinalExport[] = "ServicesFinal_50F165E61988";

using SetAppHandleProc = void (*)(win::HWND appHandle);
using SetServiceFactoryProc = void (*)(void* factory);
using ServicesInitProc = void (*)(const char* params);
using GetServiceClassProc = const rtl::ClassRef* (*)(const char* name, std::string* error);
using ServicesFinalProc = void (*)();

// The shape of a service class: objects made as rtl::IInterface from no arguments.
using ServiceClassRef = rtl::TypedClassRef<rtl::IInterface>;

// The class reference of service class T, an rtl::InterfacedObject implementing the service interface I,
// as a plug-in files it:
//   static const auto kEchoServiceClass = host::MakeServiceClass<EchoService, IEcho>("TEchoService");
template <class T, rtl::Interface I>
ServiceClassRef MakeServiceClass(std::string name, const rtl::ClassRef* parent = nullptr) {
  return ServiceClassRef(std::move(name), parent, []() -> rtl::IInterface* {
    I* service = new T();
    return service;
  });
}

}  // namespace host
