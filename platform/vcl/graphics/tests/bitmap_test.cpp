/*
 * Tests how TBitmap reads and writes BMP data, draws with transparency and keeps its pixels across
 * a resize. Sample files come as byte strings, pass through a memory stream into a bitmap, and are
 * checked pixel by pixel or byte by byte. The drawing tests paint onto a white surface, where a
 * skipped pixel shows up as white, and compare it with a small map of letters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rtl/memory_stream.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/bmp_format.h"
#include "vcl/graphics/tests/picture_samples.h"
#include "vcl/graphics/tests/pixel_map.h"

namespace vcl {
namespace {

using BitmapPtr = std::unique_ptr<TBitmap, Freer>;

BitmapPtr NewBitmap() { return BitmapPtr(vcl::Create<TBitmap>()); }

BitmapPtr LoadBitmap(const std::string& bytes) {
  BitmapPtr bitmap = NewBitmap();
  rtl::MemoryStream stream(bytes);
  bitmap->LoadFromStream(stream);
  return bitmap;
}

std::string Saved(const TGraphic& graphic) {
  rtl::MemoryStream stream;
  graphic.SaveToStream(stream);
  // Copies the bytes out, because the stream ends with this function.
  return std::string(stream.Bytes());
}

TEST(BitmapTest, ReadsBitmapFilesOfEachDepthWithTheirPixels) {
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;
    std::vector<uint32_t> argb;  // top row first
    TPixelFormat format;
  } cases[] = {
      {"24 bits, bottom-up", testing::Bmp24(), 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, pf24bit},
      {"32 bits, top-down", testing::Bmp32(), 2, 1, {0x80102030, 0x00FF0000}, pf32bit},
      {"8 bits, palette", testing::Bmp8(), 2, 1, {0xFFFF0000, 0xFF0000FF}, pf24bit},
  };
  // The table covers both row orders as well as the depths. The palette file is expected to report
  // pf24bit, so its 8-bit depth is not kept as the pixel format.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapPtr bitmap = LoadBitmap(c.bytes);
    // The size checks are ASSERTs because the loop below relies on them to match the list of
    // expected pixels.
    ASSERT_EQ(bitmap->Width(), c.width);
    ASSERT_EQ(bitmap->Height(), c.height);
    EXPECT_EQ(bitmap->PixelFormat(), c.format);
    for (int i = 0; i < c.width * c.height; ++i) {
      // Turns the list index into a position: in the 2 x 2 case, i = 2 is x = 0, y = 1, the first
      // pixel of the second row.
      EXPECT_EQ(bitmap->Argb(i % c.width, i / c.width), c.argb[i]) << "pixel " << i;
    }
  }
}

TEST(BitmapTest, WritesTheSameBytesItRead) {
  BitmapPtr bitmap = LoadBitmap(testing::Bmp24());
  // Compared as hex, so a mismatch shows readable bytes instead of binary text.
  EXPECT_EQ(rtl::testing::ToHex(Saved(*bitmap)), rtl::testing::ToHex(testing::Bmp24()));
}

TEST(BitmapTest, AThirtyTwoBitBitmapKeepsItsAlphaThroughSaving) {
  BitmapPtr bitmap = LoadBitmap(testing::Bmp32());
  EXPECT_EQ(bitmap->AlphaFormat(), afDefined);
  // The saved bytes go into a second bitmap, so the checks below see what was written and not what
  // the first one still holds.
  BitmapPtr again = LoadBitmap(Saved(*bitmap));
  EXPECT_EQ(again->PixelFormat(), pf32bit);
  EXPECT_EQ(again->Argb(0, 0), 0x80102030u);
  // The red under alpha 0 must survive too; a premultiplied copy would have lost it.
  EXPECT_EQ(again->Argb(1, 0), 0x00FF0000u);
}

TEST(BitmapTest, RefusesDamagedAndCompressedFiles) {
  std::string compressed = testing::Bmp24();
  compressed[30] = 1;  // BI_RLE8
  // The whole file is 70 bytes: 54 of headers and two rows of 8, each 6 bytes of pixels padded to
  // a multiple of 4. Cutting at 60 keeps the headers intact and leaves 6 of the 16 pixel bytes.
  std::string cut = testing::Bmp24().substr(0, 60);
  for (const std::string& bytes : {std::string("BM"), std::string("PNG data"), compressed, cut}) {
    BitmapPtr bitmap = NewBitmap();
    rtl::MemoryStream stream(bytes);
    EXPECT_THROW(bitmap->LoadFromStream(stream), EInvalidGraphic) << rtl::testing::ToHex(bytes);
    // A refused file must not leave a half-read picture behind.
    EXPECT_TRUE(bitmap->Empty());
  }
}

class TransparentDrawTest : public ::testing::Test {
protected:
  // A 3 x 3 bitmap: fuchsia with a red centre and, at the bottom left, a lime pixel.
  void SetUp() override {
    bitmap_->SetSize(3, 3);
    TCanvas& canvas = bitmap_->Canvas();
    canvas.Brush().SetColor(clFuchsia);
    canvas.FillRect(Rect(0, 0, 3, 3));
    canvas.SetPixel(1, 1, clRed);
    canvas.SetPixel(0, 2, clLime);
  }

  std::vector<std::string> DrawnOnWhite() {
    Surface target(3, 3);
    // White is not a colour of the bitmap, so a '.' in the map can only be a pixel that was not
    // drawn.
    target.Clear(clWhite);
    TCanvas canvas(target);
    Draw(canvas, 0, 0, *bitmap_);
    return testing::PixelMap(target, target.BoundsRect(),
                             {{clWhite, '.'}, {clFuchsia, 'F'}, {clRed, 'R'}, {clLime, 'L'}});
  }

  BitmapPtr bitmap_ = NewBitmap();
};

TEST_F(TransparentDrawTest, AnOpaqueBitmapDrawsEveryPixel) {
  EXPECT_EQ(DrawnOnWhite(), (std::vector<std::string>{"FFF", "FRF", "LFF"}));
}

TEST_F(TransparentDrawTest, ATransparentBitmapSkipsTheColourOfItsBottomLeftPixel) {
  bitmap_->SetTransparent(true);
  // No colour has been set, so it is taken from pixel (0, 2), the lime one; only that pixel turns
  // into '.' below.
  EXPECT_EQ(bitmap_->TransparentColor(), clLime);
  EXPECT_EQ(DrawnOnWhite(), (std::vector<std::string>{"FFF", "FRF", ".FF"}));
}

TEST_F(TransparentDrawTest, AFixedTransparentColourIsSkippedInstead) {
  bitmap_->SetTransparent(true);
  bitmap_->SetTransparentColor(clFuchsia);
  EXPECT_EQ(bitmap_->TransparentMode(), tmFixed);
  // The fixed colour takes over from the corner pixel: the fuchsia disappears, and the lime at the
  // bottom left is drawn again.
  EXPECT_EQ(DrawnOnWhite(), (std::vector<std::string>{"...", ".R.", "L.."}));
}

TEST(BitmapTest, ResizingKeepsTheSharedPartAndTheCanvasFollows) {
  BitmapPtr bitmap = NewBitmap();
  bitmap->SetSize(2, 2);
  bitmap->Canvas().Brush().SetColor(clRed);
  bitmap->Canvas().FillRect(Rect(0, 0, 2, 2));
  // Wider and lower at once: row 0 keeps its two red pixels, the second row is dropped, and the
  // new third column is expected to be white.
  bitmap->SetSize(3, 1);
  EXPECT_EQ(testing::PixelMap(bitmap->ToImage(), Rect(0, 0, 3, 1), {{clRed, 'R'}, {clWhite, 'W'}}),
            (std::vector<std::string>{"RRW"}));
  bitmap->Canvas().SetPixel(2, 0, clBlue);  // the canvas paints on the resized pixels
  EXPECT_EQ(bitmap->Argb(2, 0), 0xFF0000FFu);
}

TEST(BitmapTest, AThirtyTwoBitBitmapDrawsItsAlphaOnlyWhenItIsDefined) {
  BitmapPtr bitmap = LoadBitmap(testing::Bmp32());
  Surface target(2, 1);
  target.Clear(clWhite);
  TCanvas canvas(target);
  Draw(canvas, 0, 0, *bitmap);
  EXPECT_EQ(target.Pixel(1, 0), clWhite);  // alpha 0 leaves the background
  // The target needs no clearing in between, since pixel 1 is still white. With alpha ignored, the
  // same stored 0x00FF0000 now draws as solid red.
  bitmap->SetAlphaFormat(afIgnored);
  Draw(canvas, 0, 0, *bitmap);
  EXPECT_EQ(target.Pixel(1, 0), clRed);
}

TEST(BitmapTest, LayoutDataCarriesTheFileAfterItsLength) {
  BitmapPtr bitmap = LoadBitmap(testing::Bmp24());
  std::string data = bitmap->WriteData();
  // The length is stored low byte first: 0x46 is 70, the size of the sample file, and does not
  // count its own 4 bytes.
  EXPECT_EQ(rtl::testing::ToHex(data.substr(0, 4)), "46 00 00 00");  // 70 bytes follow
  EXPECT_EQ(data.substr(4), testing::Bmp24());
  BitmapPtr copy = NewBitmap();
  // The text form of the property goes through a second bitmap; its bottom right pixel, white in
  // the sample, shows that the pixels arrived.
  copy->SetPropText("Data", bitmap->GetPropText("Data"));
  EXPECT_EQ(copy->Argb(1, 1), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vcl
