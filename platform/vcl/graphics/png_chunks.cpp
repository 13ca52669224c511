#include "vcl/graphics/png_chunks.h"

#include <algorithm>

#include "vcl/graphics/graphic_error.h"

namespace vcl {

namespace {

constexpr size_t kSignatureSize = 8;
// Length and type before the data, CRC after it.
constexpr size_t kChunkHeadSize = 8;
constexpr size_t kChunkCrcSize = 4;
constexpr std::string_view kDrawnChunkTypes[] = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"};

}  // namespace

uint32_t PngNumber(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::string DrawnPngChunks(std::string_view bytes) {
  std::string drawn(bytes.substr(0, kSignatureSize));
  size_t at = drawn.size();
  // A few bytes past the last whole chunk are left to libpng, which reports the file as cut short.
  while (bytes.size() - at >= kChunkHeadSize) {
    const uint64_t length = PngNumber(bytes, at);
    if (length + kChunkHeadSize + kChunkCrcSize > bytes.size() - at) {
      throw EInvalidGraphic("Invalid PNG image: a chunk runs past the end of the data");
    }
    const std::string_view chunk = bytes.substr(at, kChunkHeadSize + length + kChunkCrcSize);
    const std::string_view type = chunk.substr(4, 4);
    if (std::ranges::find(kDrawnChunkTypes, type) != std::end(kDrawnChunkTypes)) drawn += chunk;
    at += chunk.size();
    if (type == "IEND") break;
  }
  return drawn;
}

}  // namespace vcl
