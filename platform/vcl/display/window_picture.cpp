#include "vcl/display/window_picture.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vcl/display/xlib.h"
#include "vcl/graphics/surface.h"

namespace vcl::display {

namespace {

constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

// The picture's rows are 0xAARRGGBB words: a true-colour visual with these masks takes them as they are.
bool TakesPictureWords(const XImage& image) {
  return image.bits_per_pixel == 32 && image.byte_order == kNativeByteOrder && image.red_mask == 0xFF0000 &&
         image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

// An 8-bit component placed in a visual's mask (of a true-colour visual).
unsigned long InMask(uint32_t component, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long top = mask >> shift;
  return ((component * top + 127) / 255) << shift;
}

void CopyWords(XImage& image, const Surface& picture, const TRect& part) {
  const uint8_t* rows = picture.Data();
  for (int y = 0; y < part.Height(); ++y) {
    const uint8_t* from = rows + static_cast<size_t>(part.Top + y) * picture.Stride() + part.Left * 4;
    char* to = image.data + static_cast<size_t>(y) * image.bytes_per_line;
    std::memcpy(to, from, static_cast<size_t>(part.Width()) * 4);
  }
}

void ConvertPixels(XImage& image, const Surface& picture, const TRect& part) {
  for (int y = 0; y < part.Height(); ++y) {
    for (int x = 0; x < part.Width(); ++x) {
      const uint32_t argb = picture.Argb(part.Left + x, part.Top + y);
      XPutPixel(&image, x, y,
                InMask((argb >> 16) & 0xFF, image.red_mask) | InMask((argb >> 8) & 0xFF, image.green_mask) |
                    InMask(argb & 0xFF, image.blue_mask));
    }
  }
}

}  // namespace

void PutPicture(const XConnection& connection, XId window, const Surface& picture, const TRect& area) {
  const TRect part = IntersectRect(area, picture.BoundsRect());
  if (part.IsEmpty()) return;
  Display* display = connection.Get();
  const int screen = connection.Screen();
  const auto width = static_cast<unsigned>(part.Width());
  const auto height = static_cast<unsigned>(part.Height());
  const auto depth = static_cast<unsigned>(DefaultDepth(display, screen));
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0, nullptr, width, height, 32, 0);
  if (image == nullptr) return;
  image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), height));
  if (image->data != nullptr) {
    if (TakesPictureWords(*image)) {
      CopyWords(*image, picture, part);
    } else {
      ConvertPixels(*image, picture, part);
    }
    XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, part.Left, part.Top, width, height);
  }
  XDestroyImage(image);  // frees the data too
}

}  // namespace vcl::display
