#pragma once

#include <span>

#include "carravel/plugin/service_registration.h"

namespace carravel {

// Carravel's service classes in the order they are registered. The plug-in queues their registration
// when it loads.
std::span<const ServiceRegistration> ServiceCatalogue();

}  // namespace carravel
