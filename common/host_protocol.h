#pragma once
// The plug-in's side of the host protocol (host/plugin_protocol.h): its plug-in-wide state and the bodies
// of the five exports. A plug-in exports them with M7_HOST_PROTOCOL_EXPORTS() (host_protocol_exports.h).
//
// State, one copy per plug-in: the application handle the host gave and the one it replaced, the
// service library's path and folder from the last ServicesInit, and the host's named class list, fetched
// once and kept until unload.

#include <string>

#include "host/named_class_list_intf.h"
#include "rtl/class_ref.h"
#include "rtl/com_ptr.h"
#include "rtl/guid.h"
#include "win/types.h"

namespace common {

// The host's application window, which the plug-in's forms and message boxes belong to; 0 until the host
// hands it over.
win::HWND ApplicationHandle();
// The handle that the most recent SetAppHandle replaced (given back at unload); 0 before any call.
win::HWND SavedAppHandle();

// The "SERVICEDLL" value of the last ServicesInit and its folder with the trailing separator ("" for a
// bare file name).
std::string ServiceLibraryPath();
std::string ServiceLibraryFolder();

// The host's named class list (object 389 of its object factory), fetched on first use; null while the
// service library is not available, and fetched again on the next call then.
void GetServiceClassList(rtl::ComPtr<host::INamedClassList>& list);

// Files the class in the named class list under the GUID's text, replacing the class of an entry already
// there; nothing without a service library.
void RegisterServiceClass(const rtl::Guid& iid, const rtl::ClassRef* cls);
// Removes the entry of the GUID's text; nothing when absent or without a service library. Never raises.
void UnregisterServiceClass(const rtl::Guid& iid);

// Bodies of the exports; none lets an exception out.
void HostSetAppHandle(win::HWND appHandle) noexcept;
void HostServicesInit(const char* params) noexcept;
const rtl::ClassRef* HostGetServiceClass(const char* name, std::string* error) noexcept;
void HostServicesFinal() noexcept;

// What unloading the plug-in does: releases the class list, gives the saved application handle back,
// frees the procedure lists, clears the format settings and forgets the service library's path; every
// allocation of this state is freed, so each load of the plug-in starts afresh.
void FinalizeHostProtocol() noexcept;

}  // namespace common
