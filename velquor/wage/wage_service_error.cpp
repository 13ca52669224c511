#include "velquor/wage/wage_service_error.h"

namespace velquor {

std::string WageServiceError(host::InjfgzIntf& service) {
  rtl::ComPtr<host::IHostError> error;
  service.GetLastError(error);
  std::string text;
  if (error) error->GetText(text);
  return text;
}

}  // namespace velquor
