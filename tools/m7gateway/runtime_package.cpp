/*
 * Loads the whole package into memory and registers a GET route for it, so the file is read here
 * once and not by this code again.
 */
#include "runtime_package.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gateway/download_routes.h"

namespace m7gateway {

bool AddRunTimePackageRoute(gateway::RouteTable& routes, const std::string& appFolder) {
  const std::filesystem::path package = std::filesystem::path(appFolder) / "Setup" / "Tessary_CEF2623.7z";
  std::ifstream file(package, std::ios::binary);
  if (!file) return false;
  // The extra parentheses around the first argument keep the compiler from taking this line for a
  // function declaration.
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto modified = std::chrono::duration_cast<std::chrono::seconds>(
      std::filesystem::last_write_time(package).time_since_epoch());
  const gateway::ServedFile served(std::move(bytes), static_cast<int64_t>(modified.count()));
  routes.Add("GET", kRunTimePackagePath, served.Route());
  return true;
}

}  // namespace m7gateway
