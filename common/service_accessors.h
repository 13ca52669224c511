#pragma once
// Accessors of the services every view plug-in uses (see service_accessor.h). Each raises
// EServiceAccessError with its own failure text when the instance cannot be had.

#include "common/intf/class_repository_service_intf.h"
#include "rtl/com_ptr.h"

namespace common {

rtl::ComPtr<IClassRepositoryService> GetIClassRepositoryService();

}  // namespace common
