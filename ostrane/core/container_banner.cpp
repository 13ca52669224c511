/*
 * Puts the sub-application's own logo into a banner image, leaving the present picture when the
 * image, the folder or the file is missing.
 */
#include "ostrane/core/container_banner.h"

#include <filesystem>

#include "common/host_window.h"
#include "ostrane/core/ostrane_accessors.h"
#include "vcl/controls/image.h"
#include "win/path.h"

namespace ostrane {

void LoadTopLogo(vcl::TImage* image) {
  const std::string folder = common::GetSubAppFolder();
  if (image == nullptr || folder.empty()) return;
  const std::string file = win::ResolvePathFrom("Images\\top_logo.png", folder);
  if (std::filesystem::is_regular_file(file)) image->Picture().LoadFromFile(file);
}

}  // namespace ostrane
