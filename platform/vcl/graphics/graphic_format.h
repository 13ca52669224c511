#pragma once
// The picture kinds this library reads: recognised by the first bytes of their data (never by a file
// name's extension), or named by class as layout files name them.

#include <memory>
#include <string_view>

#include "vcl/graphics/graphic.h"

namespace vcl {

using GraphicPtr = std::unique_ptr<TGraphic, Freer>;

// A new empty graphic of the kind whose signature starts the bytes (BMP, PNG, JPEG); null when none does.
GraphicPtr NewGraphicForContent(std::string_view head);
// A new empty graphic of the class named (TBitmap, TPngImage or its older name TPNGObject, TJPEGImage;
// ASCII case ignored); null for any other name.
GraphicPtr NewGraphicOfClass(std::string_view className);

}  // namespace vcl
