/*
 * Decodes and encodes PNG data through cairo, with small callbacks that let cairo read from and
 * write to memory. ReadPicture checks the signature, the header's position and the claimed size
 * first, then passes just the chunks needed for drawing to DecodePng. Bit depth and colour type
 * come from the raw header, because the decoded image is converted to one common pixel format.
 * SetSize, ReadPicture and Assign replace the image together with both header values and then call
 * Changed.
 */
#include "vcl/graphics/png_image.h"

#include <cairo.h>

#include <cstring>
#include <string>

#include "vcl/graphics/picture_limits.h"
#include "vcl/graphics/png_chunks.h"

namespace vcl {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);
// In the IHDR chunk, which must come first: its type, width and height (four bytes each, most significant
// first), bit depth, colour type.
constexpr size_t kChunkTypeOffset = 12;
constexpr std::string_view kHeaderChunkType("IHDR");
// Eight signature bytes, four of chunk length and four of chunk type come before the width; the
// height follows at 20.
constexpr size_t kWidthOffset = 16;
constexpr size_t kBitDepthOffset = 24;
constexpr size_t kColorTypeOffset = 25;

struct ReadCursor {
  std::string_view bytes;
  size_t position = 0;
};

cairo_status_t ReadChunk(void* closure, unsigned char* data, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  // cairo expects the full length or an error, so a short remainder is not copied in part. The
  // position never passes the end, so the subtraction cannot wrap.
  if (cursor->bytes.size() - cursor->position < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, cursor->bytes.data() + cursor->position, length);
  cursor->position += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The decoded file in our pixel format, whatever format cairo chose for it (grey and RGB files are not
// decoded as ARGB).
Surface DecodePng(std::string_view bytes) {
  ReadCursor cursor{bytes};
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(&ReadChunk, &cursor);
  // cairo reports failure through an error surface, not a null pointer, and that surface is
  // released too.
  if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(decoded);
    throw EInvalidGraphic("Invalid PNG image: the data is damaged or not a PNG file");
  }
  Surface image(cairo_image_surface_get_width(decoded), cairo_image_surface_get_height(decoded));
  if (!image.Empty()) {
    cairo_t* cr = cairo_create(image.Handle());
    cairo_set_source_surface(cr, decoded, 0, 0);
    // SOURCE copies alpha along with colour instead of blending onto the new surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    image.MarkDirty();
  }
  cairo_surface_destroy(decoded);
  return image;
}

}  // namespace

bool LooksLikePng(std::string_view bytes) { return bytes.substr(0, kPngSignature.size()) == kPngSignature; }

const rtl::ClassRef& TPngImage::StaticClass() {
  static const rtl::ClassRef cls("TPngImage", &TGraphic::StaticClass());
  return cls;
}

void TPngImage::SetSize(int width, int height) {
  if (width < 0 || height < 0) throw EInvalidGraphicOperation("Invalid image size");
  image_ = Surface(width, height);
  colorType_ = COLOR_RGBALPHA;
  bitDepth_ = 8;
  Changed();
}

// The scan stops at the first pixel that is not opaque, so a fully opaque image costs a look at
// every pixel. An empty image counts as not transparent.
bool TPngImage::Transparent() const {
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) {
      if (image_.Alpha(x, y) != 255) return true;
    }
  }
  return false;
}

void TPngImage::ReadPicture(std::string_view bytes, PictureCap cap) {
  // The length test lets the fixed header offsets, up to 25, be read below without further checks.
  if (!LooksLikePng(bytes) || bytes.size() <= kColorTypeOffset) {
    throw EInvalidGraphic("Invalid PNG image: the data does not start with the PNG signature");
  }
  if (bytes.substr(kChunkTypeOffset, kHeaderChunkType.size()) != kHeaderChunkType) {
    throw EInvalidGraphic("Invalid PNG image: the header chunk does not come first");
  }
  CheckPictureSize("PNG image", PngNumber(bytes, kWidthOffset), PngNumber(bytes, kWidthOffset + 4), cap);
  image_ = DecodePng(DrawnPngChunks(bytes));
  // Set after decoding has succeeded, so a throw leaves the old image and its header values
  // matched.
  bitDepth_ = static_cast<uint8_t>(bytes[kBitDepthOffset]);
  colorType_ = static_cast<uint8_t>(bytes[kColorTypeOffset]);
  Changed();
}

void TPngImage::SaveToStream(rtl::Stream& stream) const {
  if (Empty()) throw EInvalidGraphicOperation("Cannot save an empty PNG image");
  std::string bytes;
  cairo_surface_flush(image_.Handle());
  if (cairo_surface_write_to_png_stream(image_.Handle(), &WriteChunk, &bytes) != CAIRO_STATUS_SUCCESS) {
    throw EInvalidGraphicOperation("Cannot encode the PNG image");
  }
  // Encoding goes to memory first, so a failure above writes nothing to the stream.
  WriteBytes(stream, bytes);
}

void TPngImage::Draw(TCanvas& canvas, const TRect& rect) const {
  if (Empty()) return;
  canvas.StretchDraw(rect, image_);
}

void TPngImage::Assign(const TPersistent& source) {
  if (&source == this) return;
  if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
    image_ = graphic->ToImage();
    const auto* png = dynamic_cast<const TPngImage*>(graphic);
    // Other kinds of graphic have no PNG header to copy, so they count as 8-bit RGBA.
    colorType_ = png ? png->colorType_ : COLOR_RGBALPHA;
    bitDepth_ = png ? png->bitDepth_ : 8;
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

}  // namespace vcl
