/*
 * Holds the decoded pixels as an opaque surface and leaves the coding to the codec functions;
 * quality and grayscale are kept beside the pixels and passed along on saving.
 */
#include "vcl/graphics/jpeg_image.h"

#include "vcl/graphics/jpeg_codec.h"

namespace vcl {

const rtl::ClassRef& TJPEGImage::StaticClass() {
  static const rtl::ClassRef cls("TJPEGImage", &TGraphic::StaticClass());
  return cls;
}

void TJPEGImage::Clear() {
  image_ = Surface();
  Changed();
}

void TJPEGImage::SetCompressionQuality(int quality) {
  if (quality < 1 || quality > 100) {
    throw EInvalidGraphicOperation("JPEG quality " + std::to_string(quality) + " is outside 1..100");
  }
  compressionQuality_ = quality;
}

void TJPEGImage::SetGrayscale(bool value) {
  if (value == grayscale_) return;
  grayscale_ = value;
  Changed();
}

void TJPEGImage::ReadPicture(std::string_view bytes, PictureCap cap) {
  // Decoding finishes before any member is touched, so a throw leaves the old picture and its
  // grayscale setting intact.
  JpegPicture picture = DecodeJpeg(bytes, cap);
  image_ = std::move(picture.image);
  grayscale_ = picture.grayscale;
  Changed();
}

void TJPEGImage::SaveToStream(rtl::Stream& stream) const {
  // An empty image makes EncodeJpeg throw before anything is written to the stream.
  WriteBytes(stream, EncodeJpeg(image_, compressionQuality_, grayscale_));
}

void TJPEGImage::Assign(const TPersistent& source) {
  if (&source == this) return;
  if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
    image_ = OpaqueCopy(graphic->ToImage());
    // Other picture kinds have no such settings, so this object's own quality and grayscale then
    // stay.
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(graphic)) {
      compressionQuality_ = jpeg->compressionQuality_;
      grayscale_ = jpeg->grayscale_;
    }
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

}  // namespace vcl
