#pragma once
// The host's calls of the plug-ins' form exports: a view that embeds itself in a window of the main frame
// (nine arguments, the parent control second) and a form shown on call (three arguments).

#include <string>

#include "host/host_application.h"

namespace m7host {

// False with the reason when no loaded plug-in has the export.
bool EmbedExportedView(host::HostApplication& application, const std::string& exportName, std::string& why);
bool CallFormExport(host::HostApplication& application, const std::string& exportName, std::string& why);

}  // namespace m7host
