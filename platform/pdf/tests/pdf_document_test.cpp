/*
 * Builds small PDFs and JPEGs in temporary folders, stamps the pictures through PdfDocument and
 * judges the saved file by its pixels. The rendering is done by the pdftoppm command, which must
 * be installed. Refused input and a save that fails midway are checked by comparing the bytes left
 * on disk.
 */
#include "pdf/pdf_document.h"

#include <sys/resource.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/jpeg_image.h"
#include "rtl/tests/child_process.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "vcl/graphics/jpeg_codec.h"
#include "vcl/graphics/surface.h"

namespace {

using rtl::testing::ReadBytes;
using rtl::testing::RunCommand;
using rtl::testing::ShellQuote;
using rtl::testing::WriteBytes;

// A4 rounded to whole points; at 72 dpi these are also the pixel dimensions of a rendered page.
constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;

// An A4 document of `pages` pages made by cairo; each has a blue box 100 × 50 points at 50 points from
// the top-left corner (cairo leaves out a blank last page).
void MakePdf(const std::string& path, int pages) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 1);
  for (int page = 1; page <= pages; ++page) {
    cairo_rectangle(cr, 50, 50, 100, 50);
    cairo_fill(cr);
    // Finishing the surface emits the last page, so this call is needed only between pages.
    if (page < pages) cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  // Asked after finishing, when the file has been written out and a write error would show.
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

// Writes a plain red picture, so that a sample inside it differs clearly from the white page and
// the blue box.
std::string MakeJpeg(const std::string& path, int width, int height, bool grayscale) {
  vcl::Surface picture(width, height);
  picture.FillArgb(picture.BoundsRect(), 0xFFFF0000);
  WriteBytes(path, vcl::EncodeJpeg(picture, 95, grayscale));
  return path;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  // The margin below 255 allows for small rounding in the rendering.
  bool IsWhite() const { return r > 240 && g > 240 && b > 240; }
};

// One page rendered by pdftoppm at 72 dpi: one pixel per point, rows from the top of the page.
class RenderedPage {
public:
  RenderedPage(const std::string& pdf, int page, const std::string& folder) {
    const std::string prefix = folder + "/rendered-page" + std::to_string(page);
    const std::string number = std::to_string(page);
    // With -singlefile the output is named exactly prefix.ppm, without a page number added, while
    // -f and -l pick the one page.
    auto result = RunCommand("pdftoppm -r 72 -f " + number + " -l " + number + " -singlefile " + ShellQuote(pdf) +
                             " " + ShellQuote(prefix));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string ppm = ReadBytes(prefix + ".ppm");
    std::istringstream header(ppm);
    std::string magic;
    int maxValue = 0;
    header >> magic >> width_ >> height_ >> maxValue;
    EXPECT_EQ(magic, "P6");
    // In a binary PPM a single whitespace byte separates the maximum value from the pixels. The
    // stream stops just before that byte, hence the 1.
    pixels_ = ppm.substr(static_cast<size_t>(header.tellg()) + 1);
    // Three bytes per pixel; a mismatch means the header was misread or the file is short.
    EXPECT_EQ(pixels_.size(), static_cast<size_t>(width_) * height_ * 3);
  }

  // x and y in points from the page's lower-left corner.
  Rgb AtPoint(int x, int y) const {
    // Rows run from the top while y counts from the bottom, so y is flipped: on a page 842 high, y
    // 555 is row 286.
    const size_t at = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 3;
    return {static_cast<uint8_t>(pixels_[at]), static_cast<uint8_t>(pixels_[at + 1]),
            static_cast<uint8_t>(pixels_[at + 2])};
  }
  int Height() const { return height_; }

private:
  int width_ = 0;
  int height_ = 0;
  std::string pixels_;
};

// The picture drawn with left 250, top 570, 60 × 30 points covers x 250..310, y 540..570 of the page.
void ExpectPictureAtTitlePlace(const RenderedPage& page, bool grayscale) {
  // Two corners and the centre, the corners taken two points inside the edges so that blended edge
  // pixels do not count.
  for (auto [x, y] : {std::pair{252, 542}, {280, 555}, {308, 568}}) {
    const Rgb inside = page.AtPoint(x, y);
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    if (grayscale) {
      // Grey means three equal channels. With the usual luma weight of 0.299, pure red comes out
      // near 76, well under this limit.
      EXPECT_LT(inside.r, 160);
      EXPECT_EQ(inside.r, inside.g);
      EXPECT_EQ(inside.g, inside.b);
    } else {
      EXPECT_GT(inside.r, 200);
      EXPECT_LT(inside.g, 50);
      EXPECT_LT(inside.b, 50);
    }
  }
  // One point beyond each side, three points out: together with the samples inside, this catches a
  // picture that is shifted or too large.
  for (auto [x, y] : {std::pair{247, 555}, {313, 555}, {280, 537}, {280, 573}}) {
    EXPECT_TRUE(page.AtPoint(x, y).IsWhite()) << x << "," << y;
  }
}

// A one-page PDF written by hand: its media box, inherited from the page tree, starts at (100, 200), and its
// content scales everything by 2 and leaves that set, as a careless producer might.
std::string HandWrittenPdf() {
  // The blue square ends up covering 0 to 20 in both directions, outside a media box that starts
  // at (100, 200), so it cannot hide the picture.
  const std::string content = "2 0 0 2 0 0 cm 0 0 1 rg 0 0 10 10 re f\n";
  // The object number is the index plus 1, which the references such as "4 0 R" rely on. The page
  // has neither a media box nor resources of its own, so loading must pass the box down and
  // drawing must create the resources.
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [100 200 695 1042] >>",
      "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
  };
  std::string pdf = "%PDF-1.4\n";
  // The count includes the free entry 0, so four objects give a table of 5.
  std::string xref = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t i = 0; i < objects.size(); ++i) {
    char entry[32];
    // Taken before the object is appended, so the offset points at its "obj" line. Every entry
    // must be exactly 20 bytes long, which is why a space stands before the newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
    xref += entry;
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  // The table follows the objects directly, so their total size is its offset.
  const size_t xrefOffset = pdf.size();
  return pdf + xref + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xrefOffset) + "\n%%EOF\n";
}

class PdfDocumentTest : public ::testing::Test {
protected:
  rtl::testing::TempFolder folder_;
  // Rendered pages go to a folder of their own, which lets the tests compare the exact listing of
  // folder_.
  rtl::testing::TempFolder renderings_;
  std::string pdf_ = folder_.File("certificate.pdf");
  std::string error_;
};

TEST_F(PdfDocumentTest, JpegLiesWhereItIsDrawnOnTheFirstPageOnly) {
  for (bool grayscale : {false, true}) {
    SCOPED_TRACE(grayscale ? "grey picture" : "colour picture");
    MakePdf(pdf_, 2);
    pdf::JpegImage image;
    ASSERT_TRUE(pdf::LoadJpegFile(MakeJpeg(folder_.File("title.jpg"), 100, 50, grayscale), image, error_)) << error_;
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 50);
    EXPECT_EQ(image.components, grayscale ? 1 : 3);

    pdf::PdfDocument document;
    ASSERT_TRUE(document.LoadFromFile(pdf_, error_)) << error_;
    EXPECT_EQ(document.PageCount(), 2);
    // Left edge 250, top edge 570, 0.6 times the picture's pixel size: it covers x 250..310, y 540..570.
    ASSERT_TRUE(document.DrawImage(1, image, 250, 570, 0.6 * image.width, 0.6 * image.height, error_)) << error_;
    // Saved over the very file it was loaded from, as the stamping of an existing document would
    // do.
    ASSERT_TRUE(document.SaveToFile(pdf_, error_)) << error_;
    EXPECT_EQ(folder_.Listing(), "certificate.pdf title.jpg") << "no temporary file is left";

    RenderedPage page(pdf_, 1, renderings_.Path());
    ASSERT_EQ(page.Height(), kPageHeight);
    ExpectPictureAtTitlePlace(page, grayscale);
    // The box made by cairo spans x 50 to 150 and 50 to 100 points down from the top, so this is
    // its centre.
    const Rgb box = page.AtPoint(100, static_cast<int>(kPageHeight) - 75);
    EXPECT_TRUE(box.b > 200 && box.r < 50) << "the page's own drawing stays";
    // The same spot on the second page stays white, as the picture belongs to the first page only.
    EXPECT_TRUE(RenderedPage(pdf_, 2, renderings_.Path()).AtPoint(280, 555).IsWhite());
  }
}

TEST_F(PdfDocumentTest, PlaceCountsFromTheMediaBoxCornerWhateverTheContentLeavesSet) {
  WriteBytes(pdf_, HandWrittenPdf());
  pdf::JpegImage image;
  ASSERT_TRUE(pdf::LoadJpegFile(MakeJpeg(folder_.File("title.jpg"), 100, 50, false), image, error_)) << error_;
  pdf::PdfDocument document;
  ASSERT_TRUE(document.LoadFromFile(pdf_, error_)) << error_;
  // The corner must come to (350, 740) in the page's coordinates. Were the content's scale of 2
  // still in force it would land at (700, 1480), beyond the box's end at (695, 1042), and the
  // picture would not be seen.
  ASSERT_TRUE(document.DrawImage(1, image, 250, 570, 60, 30, error_)) << error_;
  ASSERT_TRUE(document.SaveToFile(pdf_, error_)) << error_;
  // Rendered pixels count from the corner of the box, so the expected place is the same as for a
  // box starting at (0, 0).
  ExpectPictureAtTitlePlace(RenderedPage(pdf_, 1, renderings_.Path()), false);
}

TEST_F(PdfDocumentTest, DamagedOrMissingPdfIsRefusedAndLeftAlone) {
  MakePdf(pdf_, 1);
  const std::string whole = ReadBytes(pdf_);
  // A file cut in half, one with no objects at all, and one that lacks only its last 40 bytes,
  // which a repairing reader might well accept.
  const std::string damaged[] = {whole.substr(0, whole.size() / 2), "%PDF-1.4\nnot really a PDF\n%%EOF\n",
                                 whole.substr(0, whole.size() - 40)};
  for (const std::string& bytes : damaged) {
    WriteBytes(pdf_, bytes);
    pdf::PdfDocument document;
    error_.clear();
    EXPECT_FALSE(document.LoadFromFile(pdf_, error_));
    EXPECT_FALSE(error_.empty());
    EXPECT_EQ(document.PageCount(), 0);
    error_.clear();
    // After a refused load there is no document to write, so saving must fail and the damaged
    // bytes must stay as they are.
    EXPECT_FALSE(document.SaveToFile(pdf_, error_));
    EXPECT_FALSE(error_.empty());
    EXPECT_EQ(ReadBytes(pdf_), bytes);
  }
  pdf::PdfDocument document;
  EXPECT_FALSE(document.LoadFromFile(folder_.File("missing.pdf"), error_));
}

TEST_F(PdfDocumentTest, FailedSaveLeavesTheOldFileWhole) {
  MakePdf(pdf_, 1);
  const std::string original = ReadBytes(pdf_);
  pdf::JpegImage image;
  ASSERT_TRUE(pdf::LoadJpegFile(MakeJpeg(folder_.File("title.jpg"), 100, 50, false), image, error_)) << error_;
  // A child whose files may not grow past the old file's size: writing the stamped document fails midway.
  rtl::testing::ChildProcess child([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
    // The limit is set in the child so that it does not bind the other tests.
    const rlimit limit{original.size(), original.size()};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    pdf::PdfDocument document;
    std::string error;
    // True only when loading and drawing succeed and the save alone fails with a reason; the
    // parent sees that as exit code 0.
    return document.LoadFromFile(pdf_, error) && document.DrawImage(1, image, 250, 570, 60, 30, error) &&
           !document.SaveToFile(pdf_, error) && !error.empty();
  });
  EXPECT_EQ(child.Wait(), 0) << "the save reports its failure";
  // Compared after the child has ended, so the file is in its final state.
  EXPECT_EQ(ReadBytes(pdf_), original);
  EXPECT_EQ(folder_.Listing(), "certificate.pdf title.jpg") << "no temporary file is left";
}

TEST_F(PdfDocumentTest, DrawingNeedsAPageAndAPicture) {
  MakePdf(pdf_, 1);
  pdf::JpegImage image;
  ASSERT_TRUE(pdf::LoadJpegFile(MakeJpeg(folder_.File("title.jpg"), 10, 10, false), image, error_)) << error_;
  pdf::PdfDocument document;
  ASSERT_TRUE(document.LoadFromFile(pdf_, error_)) << error_;
  // The document has a single page, so 2 is the first number out of range.
  EXPECT_FALSE(document.DrawImage(2, image, 0, 10, 10, 10, error_));
  // A default image has no bytes and no size, and is refused before the page is touched.
  EXPECT_FALSE(document.DrawImage(1, pdf::JpegImage{}, 0, 10, 10, 10, error_));
}

TEST(JpegImageTest, OnlyJpegFilesAreTaken) {
  rtl::testing::TempFolder folder;
  std::string error;
  pdf::JpegImage image;
  // The content decides, not the extension: a PNG signature begins with 0x89, where a JPEG has
  // 0xFF 0xD8.
  WriteBytes(folder.File("picture.jpg"), "\x89PNG\r\n\x1a\n not a jpeg");
  EXPECT_FALSE(pdf::LoadJpegFile(folder.File("picture.jpg"), image, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(pdf::LoadJpegFile(folder.File("missing.jpg"), image, error));
  // A file cut before its frame header has no size to read.
  EXPECT_FALSE(pdf::ReadJpeg(std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\0", 11), image, error));
}

}  // namespace
