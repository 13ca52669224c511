#pragma once
// An owned 32-bit image with an alpha channel, stored as cairo keeps it (premultiplied ARGB, one
// uint32_t per pixel). Everything that paints, from canvases to the form renderer, paints into one.

#include <cstdint>
#include <string>

#include "vcl/graphics/color.h"
#include "vcl/graphics/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace vcl {

class Surface {
public:
  Surface() = default;
  // A new image is fully transparent black, as a fresh 32-bit bitmap is.
  Surface(int width, int height);
  Surface(const Surface& other);
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface other) noexcept;
  ~Surface();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TRect BoundsRect() const { return {0, 0, width_, height_}; }
  // Discards the content: the new image is transparent black.
  void Resize(int width, int height);

  // The colour of a pixel (alpha removed); clBlack outside the image.
  TColor Pixel(int x, int y) const;
  // Sets an opaque pixel; ignored outside the image.
  void SetPixel(int x, int y, TColor color);
  uint8_t Alpha(int x, int y) const;
  // Straight (not premultiplied) 0xAARRGGBB; 0 outside the image.
  uint32_t Argb(int x, int y) const;
  void SetArgb(int x, int y, uint32_t argb);
  // Replaces the pixels of `rect` (cut to the image) with a straight 0xAARRGGBB value.
  void FillArgb(const TRect& rect, uint32_t argb);
  // Every pixel opaque in the colour.
  void Clear(TColor color);
  // Every pixel transparent black.
  void ClearTransparent();

  // Throws rtl::EFileError when the file cannot be written (its folder missing) or read or is not a PNG
  // image. A picture saved shows the company's screens or pages: it is private (0600) and gets its name
  // only when complete, replacing whatever had it.
  void SavePng(const std::string& path) const;
  static Surface LoadPng(const std::string& path);

  // Premultiplied ARGB rows of Stride() bytes; call MarkDirty() after writing through Data().
  uint8_t* Data();
  const uint8_t* Data() const;
  int Stride() const;
  void MarkDirty();
  // The cairo surface, for the drawing code of this library; null for an empty image.
  cairo_surface_t* Handle() const { return surface_; }

private:
  const uint32_t* Row(int y) const;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace vcl
