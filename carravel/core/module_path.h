#pragma once

#include <string>

namespace carravel {

// Carravel's own module file: the plug-in's library when the code runs inside it, else the running
// program's.
std::string GetModuleFile();

// The folder of Carravel's own module file, ending with a path delimiter. The transport finds the files
// beside the plug-in here.
std::string GetModulePath();

}  // namespace carravel
