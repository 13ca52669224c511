#pragma once
// The skin steps the base forms share: the form's font and colour, a title picture and the title colour.

#include <string>

#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/picture.h"

namespace controls {

// Whether the host's skin scheme uses "SysSkin.ini" and the file is there; a missing file writes the
// error line of the routine named by `routine`.
bool SkinFileInUse(const std::string& routine);
// Font colour and form colour of the skin.
void ApplySkinFormColors(vcl::TCustomForm& form);
// Loads the picture file of the key into picture and answers whether it did; a missing or unreadable
// file leaves it as it was. ".png" in any case goes through the PNG class.
bool LoadSkinPicture(vcl::TPicture& picture, const std::string& key);
void ApplySkinTitleColor(vcl::TLabel& title);

}  // namespace controls
