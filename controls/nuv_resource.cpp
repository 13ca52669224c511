/*
 * Finds a picture in the resources of the module this code is linked into and decodes it straight
 * from the bytes there, reporting failure by exception.
 */
#include "controls/nuv_resource.h"

#include <string_view>

#include "rtl/exception.h"
#include "rtl/memory_stream.h"
#include "rtl/strings.h"
#include "vcl/graphics/png_image.h"
#include "win/module.h"
#include "win/resource.h"

namespace win::linked_resources {
const win::ResourceTable& controls();  // generated with the kit's resource files
}

namespace controls {

namespace {

std::string_view ResourceBytes(const std::string& name, const std::string& type) {
  win::linked_resources::controls();  // the table lives in the module of this code
  // The address of a function in this file identifies its module, so code linked into a library
  // searches that library and not the executable.
  const win::HMODULE self = win::HInstanceOf(reinterpret_cast<const void*>(&LoadPictureFromResource));
  const win::HRSRC found = win::FindResource(self, name, type);
  // A failed search skips LoadResource and gives 0, so both failures end in the one throw below.
  const win::HGLOBAL loaded = found ? win::LoadResource(self, found) : 0;
  if (!loaded) throw rtl::Exception("Resource " + type + " " + name + " not found");
  return {static_cast<const char*>(win::LockResource(loaded)), win::SizeofResource(self, found)};
}

}  // namespace

void LoadPictureFromResource(vcl::TPicture& picture, const std::string& resourceName, const std::string& resourceType,
                             const std::string& fileExtension) {
  rtl::MemoryStream stream(ResourceBytes(resourceName, resourceType));
  if (rtl::SameText(fileExtension, ".png")) {
    // Decoding goes into a local image, so a failure throws before picture is touched.
    vcl::TPngImage png;
    png.LoadFromStream(stream);
    picture.SetGraphic(&png);
  } else {
    picture.LoadFromStream(stream);
  }
}

}  // namespace controls
