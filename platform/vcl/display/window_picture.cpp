#include "vcl/display/window_picture.h"

#include <algorithm>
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

// The picture's part rows [top, top + rows) into the image's first rows.
void CopyWords(XImage& image, const Surface& picture, const TRect& part, int top, int rows) {
  const uint8_t* from = picture.Data();
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = from + static_cast<size_t>(top + y) * picture.Stride() + part.Left * 4;
    char* to = image.data + static_cast<size_t>(y) * image.bytes_per_line;
    std::memcpy(to, row, static_cast<size_t>(part.Width()) * 4);
  }
}

void ConvertPixels(XImage& image, const Surface& picture, const TRect& part, int top, int rows) {
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < part.Width(); ++x) {
      const uint32_t argb = picture.Argb(part.Left + x, top + y);
      XPutPixel(&image, x, y,
                InMask((argb >> 16) & 0xFF, image.red_mask) | InMask((argb >> 8) & 0xFF, image.green_mask) |
                    InMask(argb & 0xFF, image.blue_mask));
    }
  }
}

// The rows of one band: as many as one PutImage request carries (the server's largest request, less the
// request's own fields), at least one.
int RowsPerRequest(Display* display, const XImage& image) {
  long units = XExtendedMaxRequestSize(display);  // in 4-byte units; 0 without big requests
  if (units == 0) units = XMaxRequestSize(display);
  constexpr long kRequestFields = 32;
  const long rows = (units * 4 - kRequestFields) / image.bytes_per_line;
  return static_cast<int>(std::clamp<long>(rows, 1, image.height));
}

}  // namespace

// A large picture goes in bands of rows, each one request: one image of the whole part would hold as
// many bytes as the window (gigabytes for a window grown huge) and be cut up by Xlib anyway.
void PutPicture(const XConnection& connection, XId window, const Surface& picture, const TRect& area) {
  const TRect part = IntersectRect(area, picture.BoundsRect());
  if (part.IsEmpty()) return;
  Display* display = connection.Get();
  const int screen = connection.Screen();
  const auto width = static_cast<unsigned>(part.Width());
  const auto depth = static_cast<unsigned>(DefaultDepth(display, screen));
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0, nullptr, width,
                               static_cast<unsigned>(part.Height()), 32, 0);
  if (image == nullptr) return;
  image->height = RowsPerRequest(display, *image);
  image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), image->height));
  if (image->data != nullptr) {
    const bool words = TakesPictureWords(*image);
    for (int top = part.Top; top < part.Bottom; top += image->height) {
      const int rows = std::min(image->height, part.Bottom - top);
      if (words) {
        CopyWords(*image, picture, part, top, rows);
      } else {
        ConvertPixels(*image, picture, part, top, rows);
      }
      XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, part.Left, top, width,
                static_cast<unsigned>(rows));
    }
  }
  XDestroyImage(image);  // frees the data too
}

}  // namespace vcl::display
