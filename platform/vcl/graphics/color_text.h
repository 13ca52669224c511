#pragma once
// Colours as layout files write them: a colour identifier ("clBtnFace") or an integer ("16249840",
// "$00F0F0F0").

#include <string>
#include <string_view>

#include "vcl/graphics/color.h"

namespace vcl {

std::string ColorToString(TColor color);
TColor StringToColor(std::string_view text);  // rtl::EConvertError for unknown text

}  // namespace vcl
