#include "qr/qr_code.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "vcl/graphics/bmp_format.h"

namespace qr {

namespace {

constexpr int kQuietZone = 1;
constexpr uint32_t kDark = 0xFF000000;
constexpr uint32_t kLight = 0xFFFFFFFF;

QRecLevel LibraryLevel(ErrorCorrection level) {
  switch (level) {
    case ErrorCorrection::Medium: return QR_ECLEVEL_M;
    case ErrorCorrection::Quartile: return QR_ECLEVEL_Q;
    case ErrorCorrection::High: return QR_ECLEVEL_H;
    case ErrorCorrection::Low: break;
  }
  return QR_ECLEVEL_L;
}

struct SymbolDeleter {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

vcl::BmpImage DrawModules(const QRcode& code) {
  vcl::BmpImage image;
  image.width = image.height = code.width + 2 * kQuietZone;
  image.bitsPerPixel = 24;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, kLight);
  for (int y = 0; y < code.width; ++y) {
    for (int x = 0; x < code.width; ++x) {
      // Bit 0 of each module byte is its colour; the other bits describe the module's role.
      if ((code.data[y * code.width + x] & 1) != 0) {
        image.pixels[static_cast<size_t>(y + kQuietZone) * image.width + x + kQuietZone] = kDark;
      }
    }
  }
  return image;
}

}  // namespace

bool EncodeQrCodeBmp(std::string_view text, std::string& bmp, std::string& error, ErrorCorrection level) {
  if (text.empty()) {
    error = "QR code: the text is empty";
    return false;
  }
  try {
    // The byte-mode hint with case sensitivity lets the library split the text into the cheapest segments
    // by itself (automatic mode), without the kanji mode that would read the bytes as Shift JIS.
    const std::string data(text);
    errno = 0;
    std::unique_ptr<QRcode, SymbolDeleter> code(QRcode_encodeString(data.c_str(), 0, LibraryLevel(level), QR_MODE_8, 1));
    if (!code) {
      error = std::string("QR code: the text cannot be encoded: ") +
              (errno == ERANGE ? "it is too long" : std::strerror(errno));
      return false;
    }
    bmp = vcl::WriteBmp(DrawModules(*code));
    return true;
  } catch (const std::exception& e) {
    error = std::string("QR code: ") + e.what();
    return false;
  }
}

}  // namespace qr
