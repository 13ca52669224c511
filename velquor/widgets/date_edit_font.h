#pragma once
// The font of a date edit's text, set the way the views' other boxes set theirs.

#include <string>

#include "vcl/graphics/color.h"

namespace controls {
class TjwXPCustomDateEdit;
}

namespace velquor {

// Sets the font of the date edit's inner edit only; the box itself keeps its font.
void SetDateEditFont(controls::TjwXPCustomDateEdit& dateEdit, const std::string& fontName, int size,
                     vcl::TColor color);

}  // namespace velquor
