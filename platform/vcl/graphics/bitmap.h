#pragma once
// TBitmap: a picture of pixels with a canvas to paint on. Colours live in an opaque surface that the
// canvas paints into; a 32-bit bitmap also keeps one alpha byte per pixel, which the canvas leaves
// alone (as on the original platform) and which drawing uses only when AlphaFormat says it means
// something. A transparent bitmap skips the pixels of its transparent colour when drawn; that colour is
// the bottom-left pixel's unless set. Bitmaps read and write ".bmp" files.

#include <cstdint>
#include <vector>

#include "vcl/graphics/graphic.h"

namespace vcl {

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
// afIgnored: the alpha bytes are kept but drawing treats every pixel as opaque.
enum TAlphaFormat : uint8_t { afIgnored, afDefined, afPremultiplied };
enum TTransparentMode : uint8_t { tmAuto, tmFixed };

class TBitmap : public TGraphic {
public:
  TBitmap() = default;
  TBitmap(int width, int height) { SetSize(width, height); }
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  int Width() const override { return colors_.Width(); }
  int Height() const override { return colors_.Height(); }
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }
  // Keeps the pixels of the part both sizes share; new pixels are white (and opaque).
  void SetSize(int width, int height);
  void Clear() override { SetSize(0, 0); }

  // Formats below 24 bits are stored as 24-bit colour; 32 bits add the alpha bytes (opaque at first).
  TPixelFormat PixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(TPixelFormat format);
  TAlphaFormat AlphaFormat() const { return alphaFormat_; }
  void SetAlphaFormat(TAlphaFormat format);

  // A canvas painting into the bitmap; it follows the bitmap through size changes.
  TCanvas& Canvas();

  // Straight 0xAARRGGBB of a pixel (alpha 255 unless 32-bit); 0 outside the bitmap.
  uint32_t Argb(int x, int y) const;
  // Sets colour and, for a 32-bit bitmap, alpha; ignored outside the bitmap.
  void SetArgb(int x, int y, uint32_t argb);

  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode);
  // tmAuto: the bottom-left pixel's colour (clDefault for an empty bitmap); tmFixed: the colour set.
  TColor TransparentColor() const;
  // Also switches to tmFixed.
  void SetTransparentColor(TColor color);

  void SaveToStream(rtl::Stream& stream) const override;
  Surface ToImage() const override;
  void Draw(TCanvas& canvas, const TRect& rect) const override;

  // From another bitmap: everything. From another picture: its pixels, as a 32-bit bitmap with defined
  // alpha when any pixel is not opaque.
  void Assign(const TPersistent& source) override;

protected:
  void ReadPicture(std::string_view bytes, PictureCap cap) override;
  bool DataHasLength() const override { return true; }

private:
  bool HasAlpha() const { return pixelFormat_ == pf32bit; }
  bool DrawsPlain() const { return !Transparent() && !(HasAlpha() && alphaFormat_ != afIgnored); }
  void TakePixels(const Surface& image);

  Surface colors_;
  std::vector<uint8_t> alpha_;  // one byte per pixel of a 32-bit bitmap, row by row
  TCanvas canvas_;
  TPixelFormat pixelFormat_ = pfDevice;
  TAlphaFormat alphaFormat_ = afIgnored;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
};

}  // namespace vcl
