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

// The stamped PDF's bytes; nullopt with a reason in error for bytes that are no PDF, a damaged or
// encrypted PDF, or one without pages. The seal, 120 points square, goes where an A4 form's "(盖章)"
// line usually is, at its lower right; pages of other sizes get it at the same distance from their
// lower-left corner.
std::optional<std::string> StampPdf(std::string_view pdfBytes, const pdf::JpegImage& picture, std::string& error);

}  // namespace gateway
