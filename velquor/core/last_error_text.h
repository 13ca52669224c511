#pragma once
// The text of a host service's last failure, for every service that hands out its error as an IHostError.

#include <string>

#include "host/host_error_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// "" when the service keeps no error.
template <class Service>
std::string LastErrorText(Service& service) {
  rtl::ComPtr<host::IHostError> error;
  service.GetLastError(error);
  std::string text;
  if (error) error->GetText(text);
  return text;
}

}  // namespace velquor
