#pragma once
// A white tick on a coloured disc, drawn at any size: the mark of a chosen card and of a success.

#include <cstdint>

namespace vcl {
class TImage;
}

namespace velquor {

void DrawTickDisc(vcl::TImage& image, int size, uint32_t discArgb);

}  // namespace velquor
