#pragma once
// The chunks of a PNG file that its pixels are drawn from. libpng allocates a chunk's declared length
// before it reads the chunk, and inflates compressed text and colour profiles to any size: only the
// chunks the image needs are handed to it, each checked to lie within the bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// The four bytes at `at` as a number, most significant first, as PNG writes lengths and sizes.
uint32_t PngNumber(std::string_view bytes, size_t at);

// The signature and the chunks IHDR, PLTE, tRNS, IDAT and IEND of the file, as they are (the rest is
// dropped); EInvalidGraphic when a chunk's length runs past the end of the bytes.
std::string DrawnPngChunks(std::string_view bytes);

}  // namespace vcl
