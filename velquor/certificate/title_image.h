#pragma once
// The certificate's title picture ("Images\wszm_title.jpg" of the application folder) drawn on the first
// page of a rendered certificate.

#include <string>

namespace velquor {

inline constexpr char kCertificateTitleImage[] = "Images\\wszm_title.jpg";

// Draws the picture with its left edge at 250 and its top edge at 570 points from the page's lower-left
// corner, at 0.6 of its pixel size, and saves the PDF over itself. A missing picture, a PDF that does not
// open or any other failure leaves the file as it was.
void StampTitleImage(const std::string& pdfPath, const std::string& imagePath);

}  // namespace velquor
