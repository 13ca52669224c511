#pragma once
// The seal of the simulated gateway: an uploaded PDF comes back with the seal picture drawn on its first
// page, its own content kept, as the tax authority's seal server hands a sealed file back.

#include <optional>
#include <string>
#include <string_view>

namespace pdf {
struct JpegImage;
}

namespace gateway {

// Where the seal goes on the first page, in points from the page's lower-left corner: clear of an A4
// page's lower right margin, where the office's "(盖章)" line of a form usually is.
struct SealPlace {
  double left = 380;
  double top = 250;
  double size = 120;
};

// The stamped PDF's bytes; nullopt with a reason in error for bytes that are no PDF, a damaged or
// encrypted PDF, or one without pages.
std::optional<std::string> StampPdf(std::string_view pdfBytes, const pdf::JpegImage& picture, std::string& error,
                                    const SealPlace& place = {});

}  // namespace gateway
