// The title picture drawn on a certificate's first page, and a certificate left as it was when the
// picture or the PDF is not usable.

#include "velquor/certificate/title_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "report/pdf_export.h"
#include "report/report.h"
#include "rtl/tests/test_files.h"
#include "velquor/core/tests/pdf_probe.h"

namespace velquor {
namespace {

// Binary mode keeps the bytes as they are on disk, so two results are equal only when the files
// match exactly. A file that does not open reads as an empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TitleImageTest : public ::testing::Test {
protected:
  TitleImageTest() {
    // A one-page PDF of our own report kit.
    report::TfrxReport report;
    const std::string layout = folder.Path() + "/t.fr3";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // layout before LoadFromFile reads it.
    std::ofstream(layout) << R"(<report><page name="Page1" width="297" height="210" margin="10">
      <band kind="ReportTitle" name="T" height="40"><memo name="m" left="0" top="0" width="300" height="30">证明</memo></band>
      </page></report>)";
    EXPECT_TRUE(report.LoadFromFile(layout));
    EXPECT_TRUE(report.PrepareReport());
    report::TfrxPDFExport pdf;
    pdf.FileName = pdfPath;
    EXPECT_TRUE(report.Export(pdf));
  }
  rtl::testing::TempFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in declaration
  // order, and all of them before the constructor's body uses them.
  std::string pdfPath = folder.Path() + "/c.pdf";
  std::string title = std::string(M7_SOURCE_DIR) + "/resources/mirex/Images/wszm_title.jpg";
};

TEST_F(TitleImageTest, ThePictureIsDrawnOnTheFirstPage) {
  // The fresh PDF holds no picture, so the count of 1 below can only come from the stamp.
  ASSERT_EQ(testing::PdfImageCount(pdfPath), 0);
  StampTitleImage(pdfPath, title);
  EXPECT_EQ(testing::PdfImageCount(pdfPath), 1);
  // The page's own text must survive the load, draw and save round trip.
  EXPECT_NE(testing::PdfText(pdfPath).find("证明"), std::string::npos);
}

TEST_F(TitleImageTest, WithoutAUsablePictureOrPdfTheFileStaysAsItWas) {
  const std::string before = Bytes(pdfPath);
  StampTitleImage(pdfPath, folder.Path() + "/missing.jpg");
  EXPECT_EQ(Bytes(pdfPath), before);
  // This file exists, so it passes the existence check and fails only when it is decoded as a
  // JPEG.
  std::ofstream(folder.Path() + "/not.jpg") << "not a jpeg";
  StampTitleImage(pdfPath, folder.Path() + "/not.jpg");
  EXPECT_EQ(Bytes(pdfPath), before);
  const std::string broken = folder.Path() + "/broken.pdf";
  std::ofstream(broken) << "%PDF-1.4 broken";
  StampTitleImage(broken, title);
  EXPECT_EQ(Bytes(broken), "%PDF-1.4 broken");
}

}  // namespace
}  // namespace velquor
