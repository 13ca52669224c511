#pragma once
// TJPEGImage: a JPEG picture, read and written through libjpeg. Pixels are opaque; CompressionQuality
// (1..100) and Grayscale apply when the image is written.

#include "vcl/graphics/graphic.h"

namespace vcl {

class TJPEGImage : public TGraphic {
public:
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  int Width() const override { return image_.Width(); }
  int Height() const override { return image_.Height(); }
  void Clear() override;

  int CompressionQuality() const { return compressionQuality_; }
  // EInvalidGraphicOperation outside 1..100.
  void SetCompressionQuality(int quality);
  // Read from the file; set to write one grey channel.
  bool Grayscale() const { return grayscale_; }
  void SetGrayscale(bool value);

  void SaveToStream(rtl::Stream& stream) const override;
  Surface ToImage() const override { return image_; }

  // Any picture: its colours (alpha dropped).
  void Assign(const TPersistent& source) override;

protected:
  void ReadPicture(std::string_view bytes, PictureCap cap) override;
  bool DataHasLength() const override { return true; }

private:
  Surface image_;
  int compressionQuality_ = 90;
  bool grayscale_ = false;
};

}  // namespace vcl
