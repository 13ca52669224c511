#pragma once
// Pictures the kit carries as module resources (the check box's and radio button's default strips).

#include <string>

#include "vcl/graphics/picture.h"

namespace controls {

// Loads the resource of that type and name of the kit's own module into picture, straight from the
// resource's bytes (no file is written): a PNG when the extension is ".png" in any case, else whatever
// kind the bytes are. Raises rtl::Exception when there is no such resource or it does not decode; the
// picture is then unchanged.
void LoadPictureFromResource(vcl::TPicture& picture, const std::string& resourceName, const std::string& resourceType,
                             const std::string& fileExtension);

}  // namespace controls
