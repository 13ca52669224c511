#pragma once
// The text of the last error a host service keeps; "no error" when it keeps none.

#include <string>

#include "host/host_error_intf.h"
#include "rtl/com_ptr.h"

namespace host::testing {

template <class Service>
std::string LastErrorText(Service& service) {
  rtl::ComPtr<IHostError> error;
  service.GetLastError(error);
  if (!error) return "no error";
  std::string text;
  error->GetText(text);
  return text;
}

}  // namespace host::testing
