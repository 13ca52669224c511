/*
 * Tests Surface as a pixel store and as a reader and writer of PNG files. Colours go in as TColor
 * or as ARGB and are read back in both forms, which differ in byte order and in whether alpha is
 * carried. File tests write under the temporary folder and delete what they wrote.
 */
#include "vcl/graphics/surface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "rtl/exception.h"

namespace vcl {
namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("vcl_surface_" + name)).string();
}

TEST(Surface, NewImageIsTransparentBlackAndPixelsReadBack) {
  Surface image(4, 3);
  EXPECT_EQ(image.Argb(3, 2), 0u);
  image.SetPixel(1, 2, RGB(10, 20, 30));
  EXPECT_EQ(image.Pixel(1, 2), RGB(10, 20, 30));
  // SetPixel makes the pixel opaque; 10, 20, 30 are 0A, 14, 1E, with red now in the high colour
  // byte.
  EXPECT_EQ(image.Argb(1, 2), 0xFF0A141Eu);
  // Green 64 at alpha 128 is stored as about 32, and 32 * 255 / 128 = 63.75 rounds back to 64.
  image.SetArgb(0, 0, 0x80FF4000u);  // half-transparent orange survives premultiplication
  EXPECT_EQ(image.Argb(0, 0), 0x80FF4000u);
  EXPECT_EQ(image.Pixel(0, 0), RGB(255, 64, 0));
  // Outside the image: reads give black, writes are ignored.
  image.SetPixel(4, 0, clWhite);
  // Column 4 is the first past the width of 4; negative coordinates take the same path.
  image.SetPixel(-1, 0, clWhite);
  EXPECT_EQ(image.Pixel(4, 0), clBlack);
  EXPECT_EQ(image.Alpha(0, -1), 0);
}

TEST(Surface, ClearFillAndCopy) {
  Surface image(3, 2);
  image.Clear(clBtnFace);  // system colours resolve: 240,240,240
  EXPECT_EQ(image.Argb(2, 1), 0xFFF0F0F0u);
  // The right edge 9 is cut to the width of 3, so only (1, 0) and (2, 0) turn blue.
  image.FillArgb({1, 0, 9, 1}, 0xFF0000FFu);
  EXPECT_EQ(image.Pixel(0, 0), RGB(240, 240, 240));
  EXPECT_EQ(image.Pixel(2, 0), clBlue);
  EXPECT_EQ(image.Pixel(1, 1), RGB(240, 240, 240));
  Surface copy(image);
  // Painting the original after copying shows that the copy has pixels of its own.
  image.SetPixel(0, 0, clRed);
  EXPECT_EQ(copy.Pixel(0, 0), RGB(240, 240, 240));
  EXPECT_EQ(copy.Pixel(1, 0), clBlue);
}

TEST(Surface, PngRoundTripKeepsColoursAndAlpha) {
  Surface image(3, 2);
  image.SetPixel(0, 0, clRed);
  image.SetArgb(1, 0, 0x80204060u);
  image.SetArgb(2, 1, 0xFF00FF00u);
  std::string path = TempPath("round_trip.png");
  image.SavePng(path);
  Surface loaded = Surface::LoadPng(path);
  // Deleted before the assertions, since a failed ASSERT leaves the test at once and would leave
  // the file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(loaded.Width(), 3);
  ASSERT_EQ(loaded.Height(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Compares all six pixels, including the three never set, which must come back fully
      // transparent.
      EXPECT_EQ(loaded.Argb(x, y), image.Argb(x, y)) << x << "," << y;
    }
  }
}

TEST(Surface, LoadsAnOpaqueRgbPng) {
  // A 2 x 1 colour-type-2 PNG (red, blue) written by hand.
  const unsigned char png[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
      0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x04, 0xff, 0x01, 0x07, 0x00, 0x01, 0xff,
      0xe2, 0x23, 0x9e, 0x59, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  std::string path = TempPath("rgb.png");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadPng opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  Surface loaded = Surface::LoadPng(path);
  std::filesystem::remove(path);
  // The file has no alpha channel, so the pixels must come out with alpha 255.
  EXPECT_EQ(loaded.Argb(0, 0), 0xFFFF0000u);
  EXPECT_EQ(loaded.Argb(1, 0), 0xFF0000FFu);
}

TEST(Surface, BadFilesRaiseFileErrors) {
  EXPECT_THROW(Surface::LoadPng(TempPath("missing.png")), rtl::EFileError);
  std::string path = TempPath("not_a_png.png");
  std::ofstream(path) << "plain text";
  EXPECT_THROW(Surface::LoadPng(path), rtl::EFileError);
  std::filesystem::remove(path);
  EXPECT_THROW(Surface(2, 2).SavePng("/nonexistent-folder/x.png"), rtl::EFileError);
  // A surface without pixels cannot be saved; this is reported as a file error although the path
  // itself is usable.
  EXPECT_THROW(Surface().SavePng(TempPath("empty.png")), rtl::EFileError);
  // A negative size fails in the constructor, and any type derived from rtl::Exception satisfies
  // this check.
  EXPECT_THROW(Surface(-1, 5), rtl::Exception);
}

}  // namespace
}  // namespace vcl
