// A picture as the gateway sends them (a captcha, a seal): a JPEG, PNG or BMP file, chosen by its first
// bytes, read under the largest cap of those uses. Anything but a picture within the cap ends in
// EInvalidGraphic, within bounded memory and time.

#include <cstdint>
#include <memory>
#include <string_view>

#include "rtl/memory_stream.h"
#include "velquor/core/seal_utils.h"
#include "vcl/graphics/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<vcl::TPicture, vcl::Freer> picture(vcl::Create<vcl::TPicture>());
  rtl::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    picture->LoadFromStream(stream, velquor::kSealPictureCap);
  } catch (const vcl::EInvalidGraphic&) {
  }
  return 0;
}
