#pragma once
// The pictures of the base forms, drawn by code so that no outside artwork is needed: the close cross of
// the title bars and the round notice icon of the count-down dialog.

#include <cstdint>

#include "vcl/graphics/png_image.h"

namespace controls {

// Makes image a size x size cross in colour (0xRRGGBB), anti-aliased, on a transparent ground.
void DrawCloseGlyph(vcl::TPngImage& image, int size, uint32_t rgb);
// Makes image a size x size filled circle in colour with a white "!" in it.
void DrawNoticeIcon(vcl::TPngImage& image, int size, uint32_t rgb);

// Makes image a width x height chevron ("<" when pointing left, else ">") in colour, on a transparent ground.
void DrawArrowGlyph(vcl::TPngImage& image, int width, int height, uint32_t rgb, bool pointsLeft);

}  // namespace controls
