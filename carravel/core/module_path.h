#pragma once

#include <string>

namespace carravel {

// The folder of Carravel's own module file, ending with a path delimiter: the plug-in's library when the
// code runs inside it, else the running program's. The transport finds the files beside the plug-in here.
std::string GetModulePath();

}  // namespace carravel
