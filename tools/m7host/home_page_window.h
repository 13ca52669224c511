#pragma once
// The window the home page published as "homepage_handle" in the shared values, where views, services
// and outside processes send it their items and reports.

#include "host/host_application.h"
#include "win/types.h"

namespace m7host {

// rtl::Exception "<who>: no home page window" when none is published or it is gone.
win::HWND PublishedHomePage(host::HostApplication& application, const std::string& who);

}  // namespace m7host
