#pragma once
// TPngImage: a PNG picture with its alpha channel, read and written through cairo and always drawn
// blended by its alpha. The header's colour type and bit depth are kept from the file read (a new or
// resized image is 8-bit RGBA, type 6), for code that treats palette images (type 3) apart.

#include <cstdint>
#include <span>
#include <vector>

#include "vcl/graphics/graphic.h"

namespace vcl {

// The header's colour types.
constexpr uint8_t COLOR_GRAYSCALE = 0;
constexpr uint8_t COLOR_RGB = 2;
constexpr uint8_t COLOR_PALETTE = 3;
constexpr uint8_t COLOR_GRAYSCALEALPHA = 4;
constexpr uint8_t COLOR_RGBALPHA = 6;

class TPngImage : public TGraphic {
public:
  TPngImage() = default;
  // A blank image of the size: fully transparent, 8-bit RGBA.
  TPngImage(int width, int height) { SetSize(width, height); }
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  int Width() const override { return image_.Width(); }
  int Height() const override { return image_.Height(); }
  // Discards the pixels: the new image is fully transparent, 8-bit RGBA.
  void SetSize(int width, int height);
  void Clear() override { SetSize(0, 0); }
  // True when some pixel is not fully opaque.
  bool Transparent() const override;

  uint8_t ColorType() const { return colorType_; }
  uint8_t BitDepth() const { return bitDepth_; }

  // Straight 0xAARRGGBB; 0 outside the image.
  uint32_t Argb(int x, int y) const { return image_.Argb(x, y); }
  uint8_t Alpha(int x, int y) const { return image_.Alpha(x, y); }
  void SetArgb(int x, int y, uint32_t argb) { image_.SetArgb(x, y, argb); }
  // The pixels themselves, for drawing into; call Changed() afterwards when observers must know.
  Surface& Image() { return image_; }
  const Surface& Image() const { return image_; }
  void Changed() { TGraphic::Changed(); }

  // Gives the header an alpha channel: grey becomes grey with alpha (4), RGB becomes RGBA (6); palette
  // pictures keep type 3, their transparency stays with the pixels.
  void AddAlpha();
  // The alpha bytes of row y (empty outside the image); writing one keeps the pixels' straight colours.
  std::vector<uint8_t> AlphaScanline(int y) const;
  void SetAlphaScanline(int y, std::span<const uint8_t> alpha);
  // Copies source's rectangle into dest's rectangle of this picture, scaled to the nearest pixel; the
  // pixels are replaced, alpha included, not blended.
  void DrawToPng(const TRect& dest, const TPngImage& source, const TRect& sourceRect);
  // Fills rect of the canvas with the picture repeated from the canvas's origin, blended by alpha, as a
  // pattern brush would.
  void TileOnto(TCanvas& canvas, const TRect& rect) const;

  void SaveToStream(rtl::Stream& stream) const override;
  Surface ToImage() const override { return image_; }
  void Draw(TCanvas& canvas, const TRect& rect) const override;

  // Any picture: its pixels as drawn (a transparent bitmap's key colour becomes transparent).
  void Assign(const TPersistent& source) override;

protected:
  void ReadPicture(std::string_view bytes, PictureCap cap) override;

private:
  Surface image_;
  uint8_t colorType_ = COLOR_RGBALPHA;
  uint8_t bitDepth_ = 8;
};

// The eight bytes every PNG file starts with.
bool LooksLikePng(std::string_view bytes);

}  // namespace vcl
