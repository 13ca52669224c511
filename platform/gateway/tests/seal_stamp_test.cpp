// The simulated gateway's seal on an uploaded PDF, read back with poppler's tools as an independent
// reader: the page keeps its text and gains the picture; what cannot be sealed is refused with a reason.

#include "gateway/seal_stamp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "gateway/tests/text_pdf.h"
#include "pdf/jpeg_image.h"

namespace gateway {
namespace {

using testing::PopplerOutput;
using testing::PdfOfObjects;
using testing::PdfWithText;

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
  const std::string withoutPages = PdfOfObjects({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[]/Count 0>>"});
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
