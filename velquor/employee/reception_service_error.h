#pragma once
// The employee reception service's last error, shown as a warning.

#include <string>

#include "common/service_accessors.h"
#include "velquor/employee/reception_accessors.h"

namespace velquor {

inline void WarnReceptionServiceError() {
  std::string message;
  GetIEmployeeReceptionService()->GetLastError(message);
  common::GetIUIService()->ShowWarning(message, 0);
}

}  // namespace velquor
