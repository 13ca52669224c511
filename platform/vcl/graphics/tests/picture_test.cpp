/*
 * Feeds small PNG, BMP and JPEG samples to TPicture and checks which graphic class it creates,
 * which pixels that graphic holds and when OnChange fires. Bytes go in by stream, by file name or
 * as layout data, and the tests reach the concrete graphic through Graphic(), with a dynamic_cast
 * where pixels or format details matter. Refusals are checked by exception type and, for oversized
 * claims, by message too. Each test makes its own picture; the picture folder, which is shared
 * state, is put back by the test that changes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "rtl/file_stream.h"
#include "rtl/hex.h"
#include "rtl/memory_stream.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/jpeg_image.h"
#include "vcl/graphics/picture.h"
#include "vcl/graphics/png_image.h"
#include "vcl/graphics/tests/picture_samples.h"

namespace vcl {
namespace {

using PicturePtr = std::unique_ptr<TPicture, Freer>;

PicturePtr NewPicture() { return PicturePtr(vcl::Create<TPicture>()); }

// A JPEG file of a 16 x 8 image: left half red, right half blue (made by the JPEG writer).
std::string RedBlueJpeg() {
  std::unique_ptr<TBitmap, Freer> bitmap(vcl::Create<TBitmap>(16, 8));
  // Rect excludes its right and bottom edges, so the two fills meet at x = 8 without overlap. That
  // is also the edge of an 8 x 8 JPEG block, which keeps the sharp colour change out of the
  // luminance blocks.
  bitmap->Canvas().Brush().SetColor(clRed);
  bitmap->Canvas().FillRect(Rect(0, 0, 8, 8));
  bitmap->Canvas().Brush().SetColor(clBlue);
  bitmap->Canvas().FillRect(Rect(8, 0, 16, 8));
  std::unique_ptr<TJPEGImage, Freer> jpeg(vcl::Create<TJPEGImage>());
  jpeg->Assign(*bitmap);
  // Must be set before saving. At quality 100 the first quantiser is 1, so little colour is lost
  // and a tolerance of 8 per channel is enough later.
  jpeg->SetCompressionQuality(100);
  rtl::MemoryStream stream;
  jpeg->SaveToStream(stream);
  return std::string(stream.Bytes());
}

// Each channel within `tolerance` of the expected colour (JPEG is lossy).
void ExpectNear(uint32_t argb, uint32_t expected, int tolerance) {
  // Goes from blue (shift 0) through green and red to alpha (shift 24), so a wrong alpha fails as
  // well as a wrong colour.
  for (int shift = 0; shift < 32; shift += 8) {
    int got = static_cast<int>((argb >> shift) & 0xFF);
    int want = static_cast<int>((expected >> shift) & 0xFF);
    EXPECT_NEAR(got, want, tolerance) << std::hex << argb << " vs " << expected;
  }
}

TEST(PictureTest, ChoosesTheKindByContentWhateverTheFileNameSays) {
  rtl::testing::TempFolder folder;
  struct Case {
    const char* fileName;  // deliberately misleading
    std::string bytes;
    const char* className;
  } cases[] = {
      {"photo.jpg", testing::RgbaPng(), "TPngImage"},
      {"icon.png", RedBlueJpeg(), "TJPEGImage"},
      {"picture.png", testing::Bmp24(), "TBitmap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    rtl::testing::WriteBytes(folder.File(c.fileName), c.bytes);
    PicturePtr picture = NewPicture();
    picture->LoadFromFile(folder.File(c.fileName));
    ASSERT_NE(picture->Graphic(), nullptr);
    EXPECT_EQ(picture->Graphic()->ClassName(), c.className);
  }
}

TEST(PictureTest, APngKeepsItsColoursAndAlpha) {
  PicturePtr picture = NewPicture();
  rtl::MemoryStream stream(testing::RgbaPng());
  picture->LoadFromStream(stream);
  auto* png = dynamic_cast<TPngImage*>(picture->Graphic());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(picture->Width(), 3);
  EXPECT_EQ(picture->Height(), 2);
  // Row by row from the top: i = 4 gives x = 1, y = 1, the black pixel of alpha 128, hence
  // 0x80000000.
  const uint32_t expected[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000, 0x80000000, 0xFFFFFF00};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(png->Argb(i % 3, i / 3), expected[i]) << "pixel " << i;
  EXPECT_TRUE(png->Transparent());
  EXPECT_EQ(png->ColorType(), COLOR_RGBALPHA);
}

TEST(PictureTest, APalettePngReportsItsColourTypeAndTransparentEntry) {
  std::unique_ptr<TPngImage, Freer> png(vcl::Create<TPngImage>());
  rtl::MemoryStream stream(testing::PalettePng());
  png->LoadFromStream(stream);
  EXPECT_EQ(png->ColorType(), COLOR_PALETTE);
  // The sample's tRNS chunk holds one byte, for index 0 alone; index 1 has no entry there and so
  // stays opaque in the next check.
  EXPECT_EQ(png->Alpha(0, 0), 0);
  EXPECT_EQ(png->Argb(1, 0), 0xFFFF0000u);
}

TEST(PictureTest, AThirtyTwoBitBitmapKeepsItsAlpha) {
  PicturePtr picture = NewPicture();
  rtl::MemoryStream stream(testing::Bmp32());
  picture->LoadFromStream(stream);
  auto* bitmap = dynamic_cast<TBitmap*>(picture->Graphic());
  ASSERT_NE(bitmap, nullptr);
  // The file stores blue, green, red, alpha: bytes 30 20 10 80 read as 0x80102030.
  EXPECT_EQ(bitmap->Argb(0, 0), 0x80102030u);
  // Red is expected even at alpha 0, a colour that storage multiplied by alpha would lose.
  EXPECT_EQ(bitmap->Argb(1, 0), 0x00FF0000u);
}

TEST(PictureTest, AJpegKeepsItsPixelsNearlyAndWritesTheQualityAsked) {
  PicturePtr picture = NewPicture();
  rtl::MemoryStream stream(RedBlueJpeg());
  picture->LoadFromStream(stream);
  auto* jpeg = dynamic_cast<TJPEGImage*>(picture->Graphic());
  ASSERT_NE(jpeg, nullptr);
  Surface image = jpeg->ToImage();
  // Both samples lie well away from the colour change at x = 8, where JPEG errors would be
  // largest.
  ExpectNear(image.Argb(2, 4), 0xFFFF0000, 8);
  ExpectNear(image.Argb(13, 4), 0xFF0000FF, 8);

  // The first luminance quantiser of the standard tables: 16 at quality 50, 1 at quality 100.
  auto firstQuantizer = [&](int quality) {
    jpeg->SetCompressionQuality(quality);
    rtl::MemoryStream out;
    jpeg->SaveToStream(out);
    std::string bytes(out.Bytes());
    // After the two marker bytes come a two-byte length and one byte for precision and table
    // number, so the first table value is at offset 5. The result is -1 when no table is found,
    // which matches neither expected value.
    size_t dqt = bytes.find("\xFF\xDB");
    return dqt == std::string::npos ? -1 : static_cast<uint8_t>(bytes[dqt + 5]);
  };
  EXPECT_EQ(firstQuantizer(50), 16);
  EXPECT_EQ(firstQuantizer(100), 1);
  // A bad quality is a wrong operation, not bad data, so the exception differs from the one for
  // unreadable files.
  EXPECT_THROW(jpeg->SetCompressionQuality(0), EInvalidGraphicOperation);
}

TEST(PictureTest, UnknownOrDamagedDataLeavesThePictureAsItWas) {
  PicturePtr picture = NewPicture();
  rtl::MemoryStream good(testing::Bmp24());
  picture->LoadFromStream(good);
  // 33 bytes of signature and header survive plus 7 of the next chunk: enough to be recognised as
  // PNG, too little to decode.
  std::string damagedPng = testing::RgbaPng().substr(0, 40);
  std::string damagedJpeg = RedBlueJpeg().substr(0, 30);
  // One picture goes through all four inputs (unknown signature, nothing, cut PNG, cut JPEG), so
  // the bitmap loaded first must outlast a series of failures.
  for (const std::string& bytes : {std::string("GIF89a"), std::string(), damagedPng, damagedJpeg}) {
    rtl::MemoryStream stream(bytes);
    EXPECT_THROW(picture->LoadFromStream(stream), EInvalidGraphic);
    EXPECT_EQ(picture->Graphic()->ClassName(), "TBitmap");
  }
}

TEST(PictureTest, APictureClaimingTooManyPixelsIsRefusedBeforeItIsDecoded) {
  // Headers alone: the claimed size decides, and 20000 x 20000 is past the cap.
  const std::string bmpHead = testing::Bmp24().substr(0, 18);
  struct Case {
    const char* kind;
    std::string bytes;
  };
  // The explicit lengths matter: the literals contain zero bytes, at which a plain string
  // conversion would stop. Bytes 16 to 23 of a PNG are width and height; filled with FF they would
  // read as -1 x -1, a product of 1, if taken as signed 32-bit numbers. The bitmap is 18 + 12 + 24
  // = 54 bytes, all header, with 20 4E meaning 0x4E20 = 20000.
  const Case cases[] = {
      {"png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x4E\x20\0\0\x4E\x20\x08\x06\0\0\0\0\0\0\0", 33)},
      {"png of 2^32 - 1 square", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDRxxxxxxxx\x08\x06\0\0\0\0\0\0\0", 33)
                                     .replace(16, 8, 8, '\xFF')},
      {"bmp", bmpHead + std::string("\x20\x4E\0\0\x20\x4E\0\0\x01\0\x18\0", 12) + std::string(24, '\0')},
  };
  PicturePtr picture = NewPicture();
  for (const Case& c : cases) {
    rtl::MemoryStream stream(c.bytes);
    try {
      picture->LoadFromStream(stream);
      ADD_FAILURE() << c.kind << " was read";
    } catch (const EInvalidGraphic& e) {
      // Cut-off data raises the same exception type, so only the message shows that the claimed
      // size was the reason.
      EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << c.kind << ": " << e.what();
    }
  }
}

TEST(PictureTest, LayoutDataNamesTheClassAndCarriesTheGraphic) {
  // "TBitmap" as a length-prefixed name, then the bitmap's 32-bit length and file.
  std::string bitmapData = std::string("\x07TBitmap") + std::string("\x46\x00\x00\x00", 4) + testing::Bmp24();
  PicturePtr bitmapPicture = NewPicture();
  // The property takes hexadecimal text, while ReadData and WriteData work on the raw bytes.
  bitmapPicture->SetPropText("Data", rtl::HexUpper(bitmapData));
  ASSERT_NE(bitmapPicture->Graphic(), nullptr);
  EXPECT_EQ(bitmapPicture->Graphic()->ClassName(), "TBitmap");
  EXPECT_EQ(rtl::testing::ToHex(bitmapPicture->WriteData()), rtl::testing::ToHex(bitmapData));

  // "TPngImage" with the file right after the name.
  PicturePtr pngPicture = NewPicture();
  pngPicture->ReadData(std::string("\x09TPngImage") + testing::RgbaPng());
  ASSERT_NE(pngPicture->Graphic(), nullptr);
  EXPECT_EQ(pngPicture->Graphic()->ClassName(), "TPngImage");
  EXPECT_EQ(pngPicture->Width(), 3);
  // 18 bytes are the length byte, nine letters and the eight-byte PNG signature. The rest is not
  // compared, so the test does not depend on how the pixels are compressed.
  EXPECT_EQ(pngPicture->WriteData().substr(0, 18), std::string("\x09TPngImage\x89PNG\r\n\x1A\n"));

  PicturePtr picture = NewPicture();
  // Three ways to fail: a class name that is not accepted, a name length of 32 with four letters
  // behind it, and an odd number of hex digits, which fails as a conversion error.
  EXPECT_THROW(picture->ReadData(std::string("\x05TIcon") + "0000"), EInvalidGraphic);
  EXPECT_THROW(picture->ReadData(std::string("\x20TBit")), EInvalidGraphic);
  EXPECT_THROW(picture->SetPropText("Data", "07544"), rtl::EConvertError);
}

TEST(PictureTest, FileNamesAreFoundInThePictureFolder) {
  rtl::testing::TempFolder folder;
  rtl::testing::WriteBytes(folder.File("close.png"), testing::RgbaPng());
  std::string previous = PictureFolder();
  SetPictureFolder(folder.Path());
  PicturePtr picture = NewPicture();
  int changes = 0;
  picture->OnChange = [&](TObject*) { ++changes; };
  picture->SetPropText("FileName", "close.png");
  SetPictureFolder(previous);
  EXPECT_EQ(picture->Width(), 3);
  // The name is kept as it was given, without the folder it was found in.
  EXPECT_EQ(picture->GetPropText("FileName"), "close.png");
  EXPECT_EQ(changes, 1);
  EXPECT_THROW(picture->SetFileName(folder.File("missing.png")), rtl::EFileError);
}

TEST(PictureTest, ChangesOfTheGraphicReachTheOwner) {
  PicturePtr picture = NewPicture();
  int changes = 0;
  picture->OnChange = [&](TObject*) { ++changes; };
  TBitmap& bitmap = picture->Bitmap();
  // Asking an empty picture for its bitmap creates one, and that counts as a change.
  EXPECT_EQ(changes, 1);
  bitmap.SetSize(4, 4);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(&picture->Bitmap(), &bitmap);  // already a bitmap: kept

  PicturePtr copy = NewPicture();
  copy->Assign(*picture);
  ASSERT_NE(copy->Graphic(), nullptr);
  EXPECT_NE(copy->Graphic(), picture->Graphic());
  EXPECT_EQ(copy->Width(), 4);
  picture->SetGraphic(nullptr);
  EXPECT_EQ(picture->Graphic(), nullptr);
  // Exactly one more than before: neither the second Bitmap() call nor serving as the source of
  // Assign notified the owner.
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace vcl
