#pragma once
// The QR code of a text as a Windows bitmap (".bmp", 24 bits): one pixel per module, a quiet zone of one
// module around the symbol, black (0, 0, 0) for a dark module and white (255, 255, 255) for a light one.
// The bitmap is therefore the symbol's module count plus 2 pixels wide and high.

#include <string>
#include <string_view>

namespace qr {

enum class ErrorCorrection { Low, Medium, Quartile, High };

// Encodes the text's bytes (UTF-8 as given) with automatic mode selection (numeric, alphanumeric and byte
// segments as the text suits them) in the smallest version that holds it. Fills bmp and returns true;
// false with a reason in error when the text cannot be encoded (empty, too long). Never raises.
bool EncodeQrCodeBmp(std::string_view text, std::string& bmp, std::string& error,
                     ErrorCorrection level = ErrorCorrection::Low);

}  // namespace qr
