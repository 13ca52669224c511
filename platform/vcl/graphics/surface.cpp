/*
 * Holds an image in a cairo surface and converts between cairo's premultiplied pixels and the
 * straight colours that callers pass and receive. An empty image has no cairo surface and a size
 * of 0 x 0, which the methods test before they touch pixels. Direct memory access is bracketed:
 * Data() flushes pending cairo drawing first, and the writer marks the changed area dirty
 * afterwards. PNG files are read and written through cairo, with failures turned into exceptions.
 */
#include "vcl/graphics/surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "rtl/exception.h"
#include "rtl/private_file_builder.h"
#include "rtl/sync_path.h"

namespace vcl {

namespace {

uint32_t Premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 255) {
    return argb;
  }
  // Adding 127 rounds to the nearest value: 0x10 at alpha 0x80 gives (16 * 128 + 127) / 255 = 8,
  // and Unpremultiply turns that back into (8 * 255 + 64) / 128 = 16. Low alphas keep fewer
  // distinct colours, so the round trip is not exact for every value.
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
}

uint32_t Unpremultiply(uint32_t pixel) {
  uint32_t a = pixel >> 24;
  if (a == 255 || a == 0) {
    // At alpha 0 the stored colour is zero as well, so nothing can be recovered, and the division
    // below would be by zero.
    return a == 0 ? 0 : pixel;
  }
  // The limit matters for pixels written through Data() whose colour exceeds their alpha: 200 at
  // alpha 128 would give 398 and spill into the next channel.
  auto scale = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (scale((pixel >> 16) & 0xFF) << 16) | (scale((pixel >> 8) & 0xFF) << 8) |
         scale(pixel & 0xFF);
}

cairo_surface_t* CreateImage(int width, int height) {
  if (width < 0 || height < 0) {
    throw rtl::Exception("Invalid image size");
  }
  if (width == 0 || height == 0) {
    return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through an error surface rather than a null pointer, and that surface
    // is released like any other.
    cairo_surface_destroy(surface);
    throw rtl::Exception("Out of memory for an image of " + std::to_string(width) + " x " + std::to_string(height));
  }
  return surface;
}

}  // namespace

// If either side is 0, both become 0: a 5 x 0 image reports 0 x 0. The sizes test surface_, which
// is declared first and therefore initialised first.
Surface::Surface(int width, int height)
    : surface_(CreateImage(width, height)), width_(surface_ ? width : 0), height_(surface_ ? height : 0) {}

Surface::Surface(const Surface& other) : Surface(other.width_, other.height_) {
  if (surface_ != nullptr) {
    cairo_surface_flush(other.surface_);
    cairo_surface_flush(surface_);
    for (int y = 0; y < height_; ++y) {
      // Copies row by row, each side using its own stride, and only the 4 bytes per pixel that
      // hold the image.
      std::memcpy(Data() + y * Stride(), other.Data() + y * other.Stride(), static_cast<size_t>(width_) * 4);
    }
    MarkDirty();
  }
}

Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

// The parameter is already a copy or a moved value, so one swap serves both kinds of assignment,
// self-assignment included. The old surface goes away with the parameter.
Surface& Surface::operator=(Surface other) noexcept {
  std::swap(surface_, other.surface_);
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  return *this;
}

Surface::~Surface() {
  if (surface_ != nullptr) {
    cairo_surface_destroy(surface_);
  }
}

// The new image is built before the old one is given up, so a failed allocation leaves the content
// as it was. Pointers taken earlier from Data() or Handle() belong to the old image.
void Surface::Resize(int width, int height) { *this = Surface(width, height); }

const uint32_t* Surface::Row(int y) const {
  // Does no range check; callers test Inside first, which also rules out an empty image. Each call
  // flushes the surface through Data().
  return reinterpret_cast<const uint32_t*>(Data() + static_cast<ptrdiff_t>(y) * Stride());
}

TColor Surface::Pixel(int x, int y) const {
  uint32_t argb = Argb(x, y);
  return RGB(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb));
}

void Surface::SetPixel(int x, int y, TColor color) { SetArgb(x, y, ColorToArgb(color)); }

uint8_t Surface::Alpha(int x, int y) const { return static_cast<uint8_t>(Argb(x, y) >> 24); }

uint32_t Surface::Argb(int x, int y) const {
  if (!Inside(x, y)) {
    return 0;
  }
  return Unpremultiply(Row(y)[x]);
}

void Surface::SetArgb(int x, int y, uint32_t argb) {
  if (!Inside(x, y)) {
    return;
  }
  // Row has only a const form, hence the cast; the memory itself is writable.
  const_cast<uint32_t*>(Row(y))[x] = Premultiply(argb);
  cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
}

void Surface::FillArgb(const TRect& rect, uint32_t argb) {
  TRect area = IntersectRect(rect, BoundsRect());
  // Also covers an empty image, whose bounds are empty, so the null surface is never reached
  // below.
  if (area.IsEmpty()) {
    return;
  }
  uint32_t pixel = Premultiply(argb);
  // The surface is flushed once, not for every row.
  uint8_t* data = Data();
  const ptrdiff_t stride = Stride();
  for (int y = area.Top; y < area.Bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    std::fill(row + area.Left, row + area.Right, pixel);
  }
  cairo_surface_mark_dirty_rectangle(surface_, area.Left, area.Top, area.Width(), area.Height());
}

void Surface::Clear(TColor color) { FillArgb(BoundsRect(), ColorToArgb(color)); }

void Surface::ClearTransparent() { FillArgb(BoundsRect(), 0); }

void Surface::SavePng(const std::string& path) const {
  if (surface_ == nullptr) {
    throw rtl::EFileError("Cannot save an empty image to " + path);
  }
  cairo_surface_flush(surface_);
  // The folder is the caller's to make: a picture saved into a mistyped one fails rather than makes it.
  if (!std::filesystem::is_directory(rtl::FolderOf(path))) {
    throw rtl::EFileError("Cannot write the image file " + path + ": no such folder");
  }
  rtl::PrivateFileBuilder building(path);
  if (cairo_surface_write_to_png(surface_, building.BuildingPath().c_str()) != CAIRO_STATUS_SUCCESS) {
    throw rtl::EFileError("Cannot write the image file " + path);
  }
  // Runs only after a complete write; an error above leaves by exception before the target is
  // replaced.
  building.Replace();
}

Surface Surface::LoadPng(const std::string& path) {
  cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(loaded);
    throw rtl::EFileError("Cannot read the PNG image " + path);
  }
  // Grey, palette and RGB files come in other formats: paint them onto an ARGB image.
  Surface image(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
  if (image.surface_ != nullptr) {
    cairo_t* cr = cairo_create(image.surface_);
    // SOURCE copies the pixels with their alpha as they are, without blending them onto the new
    // image.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, loaded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface_);
  }
  cairo_surface_destroy(loaded);
  return image;
}

uint8_t* Surface::Data() {
  if (surface_ == nullptr) {
    return nullptr;
  }
  // Cairo may hold back drawing; flushing completes it before the memory is read or changed.
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

const uint8_t* Surface::Data() const {
  if (surface_ == nullptr) {
    return nullptr;
  }
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

int Surface::Stride() const { return surface_ == nullptr ? 0 : cairo_image_surface_get_stride(surface_); }

void Surface::MarkDirty() {
  if (surface_ != nullptr) {
    cairo_surface_mark_dirty(surface_);
  }
}

}  // namespace vcl
