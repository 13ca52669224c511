/*
 * Gives the wage views one name for the shared last-error reader.
 */
#include "velquor/wage/wage_service_error.h"
#include "velquor/core/last_error_text.h"


namespace velquor {

std::string WageServiceError(host::InjfgzIntf& service) {
  return LastErrorText(service);
}

}  // namespace velquor
