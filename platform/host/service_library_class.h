#pragma once
// Publishes a service library to the plug-ins through the window class of service_library_binding.h, for
// as long as this object lives. One library is published at a time in a process.

#include "host/service_library.h"
#include "rtl/com_ptr.h"
#include "rtl/exception.h"

namespace host {

class EServiceLibraryClass : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

class ServiceLibraryClass {
public:
  // Registers the class; EServiceLibraryClass when a library is already published (or the class name is
  // taken by someone else).
  explicit ServiceLibraryClass(ServiceLibrary& library);
  // Unregisters the class; from then on the getter that plug-ins may have kept hands out null.
  ~ServiceLibraryClass();
  ServiceLibraryClass(const ServiceLibraryClass&) = delete;
  ServiceLibraryClass& operator=(const ServiceLibraryClass&) = delete;

  // The library published now, or null.
  static rtl::ComPtr<ServiceLibrary> Current();
};

}  // namespace host
