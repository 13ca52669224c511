/*
 * Opens the PDF, decodes the picture and draws it in memory, and writes to disk only as the last
 * step, so a failure before that leaves the file untouched. The caller is not told whether the
 * picture was drawn: error texts are dropped and standard exceptions swallowed.
 */
#include "velquor/certificate/title_image.h"

#include "pdf/jpeg_image.h"
#include "pdf/pdf_document.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr double kTitleImageLeft = 250;
// Measured upwards from the bottom of the page, so a larger value moves the picture up.
constexpr double kTitleImageTop = 570;
constexpr double kTitleImageScale = 0.6;

}  // namespace

void StampTitleImage(const std::string& pdfPath, const std::string& imagePath) {
  if (!win::FileExists(imagePath)) return;
  try {
    std::string error;
    pdf::PdfDocument document;
    if (!document.LoadFromFile(pdfPath, error)) return;
    pdf::JpegImage image;
    if (!pdf::LoadJpegFile(imagePath, image, error)) return;
    if (!document.DrawImage(1, image, kTitleImageLeft, kTitleImageTop, image.width * kTitleImageScale,
                            image.height * kTitleImageScale, error))
      return;
    document.SaveToFile(pdfPath, error);
  } catch (const std::exception&) {
    // The title picture is an ornament: a certificate without it is still whole.
  }
}

}  // namespace velquor
