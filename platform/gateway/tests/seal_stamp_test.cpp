// The simulated gateway's seal on an uploaded PDF, read back with poppler's tools as an independent
// reader: the page keeps its text and gains the picture; what cannot be sealed is refused with a reason.

#include "gateway/seal_stamp.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "gateway/tests/poppler_output.h"
#include "pdf/jpeg_image.h"

namespace gateway {
namespace {

using testing::PopplerOutput;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// An A4 page with one line of text, made by cairo.
std::string PdfWithText(const std::string& text) {
  std::string bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &bytes, 595, 842);
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, 72, 100);
  cairo_show_text(cr, text.c_str());
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

pdf::JpegImage SealPicture() {
  pdf::JpegImage picture;
  std::string error;
  EXPECT_TRUE(pdf::LoadJpegFile(M7_SOURCE_DIR "/resources/images/seal/seal.jpg", picture, error)) << error;
  return picture;
}

TEST(SealStampTest, TheFirstPageKeepsItsTextAndGainsTheSealPicture) {
  const pdf::JpegImage picture = SealPicture();
  std::string error;
  const auto sealed = StampPdf(PdfWithText("Notice of payment 2024"), picture, error);
  ASSERT_TRUE(sealed) << error;
  EXPECT_THAT(PopplerOutput("pdftotext", *sealed), ::testing::HasSubstr("Notice of payment 2024"));
  // pdfimages -list: two header lines, then one line per picture: page, number, kind, width, height, …, encoding.
  const std::string images = PopplerOutput("pdfimages -list", *sealed);
  EXPECT_THAT(images, ::testing::MatchesRegex("(.*\n){2}\\s+1\\s+0\\s+image\\s+" + std::to_string(picture.width) +
                                              "\\s+" + std::to_string(picture.height) + "\\s+rgb\\s+3\\s+8\\s+jpeg.*\n"))
      << images;
}

TEST(SealStampTest, WhatCannotBeSealedIsRefusedWithItsReason) {
  const pdf::JpegImage picture = SealPicture();
  // A well-formed PDF whose page tree is empty.
  const std::string withoutPages =
      "%PDF-1.4\n1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\n2 0 obj\n<</Type/Pages/Kids[]/Count 0>>\nendobj\n"
      "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000054 00000 n \n"
      "trailer\n<</Size 3/Root 1 0 R>>\nstartxref\n100\n%%EOF\n";
  const struct {
    std::string upload;
    const char* reason;
  } cases[] = {
      {"Notice of payment", "the file is no PDF"},
      {"", "the file is no PDF"},
      {"%PDF-1.4\nno objects at all", "cannot open the PDF file"},
      {withoutPages, "has no page 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(StampPdf(c.upload, picture, error)) << c.upload;
    EXPECT_THAT(error, ::testing::HasSubstr(c.reason)) << c.upload;
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("m7seal-"))) << error;
  }
}

}  // namespace
}  // namespace gateway
