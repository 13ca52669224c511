#include "regional_library.h"

#include <filesystem>
#include <system_error>

namespace m7host {

namespace fs = std::filesystem;

RegionalLibraryLink::RegionalLibraryLink(const std::string& appDir) {
  const fs::path library = fs::path(appDir) / "libkelvane.so";
  const fs::path link = fs::path(appDir) / kRegionalLibraryLink;
  std::error_code error;
  if (!fs::exists(library, error) || fs::exists(fs::symlink_status(link, error))) return;
  fs::create_directories(link.parent_path(), error);
  // Relative, so that a copied or moved application folder still points at its own library.
  fs::create_symlink(fs::relative(library, link.parent_path(), error), link, error);
  if (!error) link_ = link.string();
}

RegionalLibraryLink::~RegionalLibraryLink() {
  if (link_.empty()) return;
  std::error_code error;
  fs::remove(link_, error);
}

}  // namespace m7host
