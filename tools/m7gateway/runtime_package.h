#pragma once
// The browser run-time package the build made ("Setup/Tessary_CEF2623.7z" in the app folder), served at
// the built-in package entry's path so that the client's download finds the same file.

#include <string>

#include "gateway/route_table.h"

namespace m7gateway {

inline constexpr char kRunTimePackagePath[] = "/install/07040100050000/update2pqm61_hb/Tessary_CEF2623.7z";

// False (no route) when the app folder holds no package.
bool AddRunTimePackageRoute(gateway::RouteTable& routes, const std::string& appFolder);

}  // namespace m7gateway
