/*
 * Keeps a picture as an opaque colour surface plus, for 32-bit bitmaps, a separate row-by-row
 * vector of alpha bytes. Resizing, loading and assigning replace both together with the pixel
 * format, and then re-attach the canvas if it is already in use. Drawing goes straight from the
 * colour surface when neither alpha nor a transparent colour matters; otherwise ToImage first
 * merges them into one surface. Changes are announced through Changed once the new state is in
 * place.
 */
#include "vcl/graphics/bitmap.h"

#include <algorithm>

#include "vcl/graphics/bmp_format.h"

namespace vcl {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t WithAlpha(uint32_t argb, uint8_t alpha) { return (argb & 0x00FFFFFFu) | uint32_t{alpha} << 24; }

}  // namespace

const rtl::ClassRef& TBitmap::StaticClass() {
  static const rtl::ClassRef cls("TBitmap", &TGraphic::StaticClass());
  return cls;
}

void TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0) throw EInvalidGraphicOperation("Invalid bitmap size");
  if (width == Width() && height == Height()) return;
  Surface resized(width, height);
  // Starting at 0xFF makes added pixels opaque; without alpha the vector stays empty.
  std::vector<uint8_t> alpha(HasAlpha() ? static_cast<size_t>(width) * height : 0, 0xFF);
  if (!resized.Empty()) {
    resized.Clear(clWhite);
    TCanvas(resized).Draw(0, 0, colors_);
    int keepWidth = std::min(width, Width());
    for (int y = 0; HasAlpha() && y < std::min(height, Height()); ++y) {
      // The rows are copied one at a time because the old and new widths give different row
      // starts. Going from 4x3 to 2x5 keeps 2 bytes from each of 3 rows: row 1 is read at 4 and
      // written at 2.
      std::copy_n(alpha_.begin() + static_cast<ptrdiff_t>(y) * Width(), keepWidth,
                  alpha.begin() + static_cast<ptrdiff_t>(y) * width);
    }
  }
  colors_ = std::move(resized);
  alpha_ = std::move(alpha);
  // A canvas already in use has to be attached to the new surface; one not yet in use is attached
  // when Canvas() is first called.
  if (canvas_.HandleAllocated()) canvas_.Attach(colors_);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == pixelFormat_) return;
  pixelFormat_ = format;
  // Entering pf32bit gives every pixel alpha 255, and leaving it drops the alpha bytes; the
  // colours are untouched either way.
  alpha_.assign(HasAlpha() ? static_cast<size_t>(Width()) * Height() : 0, 0xFF);
  Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat format) {
  if (format == alphaFormat_) return;
  alphaFormat_ = format;
  Changed();
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_.HandleAllocated()) canvas_.Attach(colors_);
  return canvas_;
}

uint32_t TBitmap::Argb(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  uint32_t argb = colors_.Argb(x, y);
  return HasAlpha() ? WithAlpha(argb, alpha_[static_cast<size_t>(y) * Width() + x]) : argb;
}

void TBitmap::SetArgb(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  // The surface stays opaque whatever alpha is passed in; the alpha goes to its own vector below.
  colors_.SetArgb(x, y, argb | kOpaque);
  if (HasAlpha()) alpha_[static_cast<size_t>(y) * Width() + x] = static_cast<uint8_t>(argb >> 24);
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) return;
  transparentMode_ = mode;
  if (mode == tmAuto) transparentColor_ = clDefault;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed) return transparentColor_;
  // Row 0 is the top, so the bottom-left pixel is in row Height() - 1.
  return Empty() ? clDefault : colors_.Pixel(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
  transparentColor_ = color;
  transparentMode_ = tmFixed;
  Changed();
}

// Everything is decoded into locals before the members change, so a file that ReadBmp rejects
// leaves the bitmap as it was.
void TBitmap::ReadPicture(std::string_view bytes, PictureCap cap) {
  BmpImage file = ReadBmp(bytes, cap);
  bool anyAlpha = file.bitsPerPixel == 32 &&
                  std::any_of(file.pixels.begin(), file.pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
  Surface colors(file.width, file.height);
  std::vector<uint8_t> alpha;
  for (int y = 0; y < file.height; ++y) {
    for (int x = 0; x < file.width; ++x) colors.SetArgb(x, y, file.At(x, y) | kOpaque);
  }
  if (file.bitsPerPixel == 32) {
    alpha.reserve(file.pixels.size());
    for (uint32_t p : file.pixels) alpha.push_back(static_cast<uint8_t>(p >> 24));
  }
  colors_ = std::move(colors);
  alpha_ = std::move(alpha);
  // Palette files become 24-bit too, since ReadBmp has already turned their indexes into colours.
  pixelFormat_ = file.bitsPerPixel == 32 ? pf32bit : pf24bit;
  // A 32-bit file whose fourth bytes are all zero was written without alpha.
  alphaFormat_ = anyAlpha ? afDefined : afIgnored;
  if (canvas_.HandleAllocated()) canvas_.Attach(colors_);
  Changed();
}

void TBitmap::SaveToStream(rtl::Stream& stream) const {
  BmpImage file;
  file.width = Width();
  file.height = Height();
  file.bitsPerPixel = HasAlpha() ? 32 : 24;
  file.pixels.reserve(static_cast<size_t>(Width()) * Height());
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) file.pixels.push_back(Argb(x, y));
  }
  // WriteBmp runs before WriteBytes, so its exception for an empty bitmap comes before anything is
  // written to the stream.
  WriteBytes(stream, WriteBmp(file));
}

Surface TBitmap::ToImage() const {
  Surface image(colors_);
  if (DrawsPlain()) return image;
  bool useAlpha = HasAlpha() && alphaFormat_ != afIgnored;
  TColor key = Transparent() ? ColorToRGB(TransparentColor()) : clNone;
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) {
      uint32_t argb = Argb(x, y);
      if (!useAlpha) argb |= kOpaque;
      // The key is compared with the stored colour, not with the alpha, so a matching pixel
      // becomes fully transparent even if its alpha is 255.
      if (colors_.Pixel(x, y) == key) argb = 0;
      image.SetArgb(x, y, argb);
    }
  }
  return image;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
  if (Empty()) return;
  if (DrawsPlain()) {
    canvas.StretchDraw(rect, colors_);
  } else {
    canvas.StretchDraw(rect, ToImage());
  }
}

// Replaces pixels and formats but does not call Changed; the caller does. The first pass stops at
// the first pixel that is not opaque, which decides between 32-bit with defined alpha and plain
// 24-bit.
void TBitmap::TakePixels(const Surface& image) {
  bool translucent = false;
  for (int y = 0; y < image.Height() && !translucent; ++y) {
    for (int x = 0; x < image.Width() && !translucent; ++x) translucent = image.Alpha(x, y) != 255;
  }
  colors_ = OpaqueCopy(image);
  alpha_.clear();
  pixelFormat_ = translucent ? pf32bit : pf24bit;
  alphaFormat_ = translucent ? afDefined : afIgnored;
  for (int y = 0; translucent && y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) alpha_.push_back(image.Alpha(x, y));
  }
  if (canvas_.HandleAllocated()) canvas_.Attach(colors_);
}

void TBitmap::Assign(const TPersistent& source) {
  if (&source == this) return;
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
    colors_ = bitmap->colors_;
    alpha_ = bitmap->alpha_;
    pixelFormat_ = bitmap->pixelFormat_;
    alphaFormat_ = bitmap->alphaFormat_;
    transparentMode_ = bitmap->transparentMode_;
    transparentColor_ = bitmap->transparentColor_;
    if (canvas_.HandleAllocated()) canvas_.Attach(colors_);
    // SetTransparent fires Changed only on a difference; fire it once in any case.
    bool transparent = bitmap->Transparent();
    if (transparent != Transparent()) {
      SetTransparent(transparent);
    } else {
      Changed();
    }
    return;
  }
  if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
    // ToImage is virtual, so any kind of picture can be taken over without knowing its format.
    TakePixels(graphic->ToImage());
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

}  // namespace vcl
