/*
 * Fetches the host's service library for the accessor templates, turning a null result into
 * EServiceAccessError with the caller's text.
 */
#include "common/service_accessor.h"

namespace common::accessor_detail {

rtl::ComPtr<host::IServiceFactory> RequireLibrary(const char* failureText) {
  rtl::ComPtr<host::IServiceFactory> library;
  GetIServiceFactory(library);
  if (library == nullptr) throw EServiceAccessError(failureText);
  return library;
}

}  // namespace common::accessor_detail
