#pragma once
// The Windows bitmap file format (".bmp"): reading uncompressed files of 1, 4, 8, 24 and 32 bits per
// pixel, and writing 24- and 32-bit files with the classic 40-byte header.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/graphics/graphic_error.h"
#include "vcl/graphics/picture_limits.h"

namespace vcl {

struct BmpImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 24;
  // Straight 0xAARRGGBB, top row first. Files of fewer than 32 bits give opaque pixels; 32-bit files keep
  // the fourth byte of each pixel as it was stored (opaque when a bit-field file names no alpha mask).
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Raises EInvalidGraphic for a truncated or compressed file, a depth or header it does not know, or a size
// past the cap (checked before the pixels are allocated).
BmpImage ReadBmp(std::string_view bytes, PictureCap cap);
// bitsPerPixel 32 writes the alpha byte of each pixel; anything else writes 24 bits.
std::string WriteBmp(const BmpImage& image);

// "BM" at the start.
bool LooksLikeBmp(std::string_view bytes);

}  // namespace vcl
