/*
 * Checks how an image control places, paints and sizes itself around the picture it holds.
 * Placement is read from DestRect without painting, while the painting tests put the image on a
 * small form and compare the surface pixel by pixel as rows of letters. The remaining tests cover
 * the picture's side: loading a PNG, growing with the picture, drawing through the control's
 * canvas and reading properties from layout text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rtl/hex.h"
#include "rtl/memory_stream.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/controls/form.h"
#include "vcl/controls/image.h"
#include "vcl/graphics/png_image.h"
#include "vcl/graphics/tests/picture_samples.h"
#include "vcl/graphics/tests/pixel_map.h"

namespace vcl {
namespace {

using ImagePtr = std::unique_ptr<TImage, Freer>;

// The image has neither owner nor parent, so the returned pointer is what frees it.
ImagePtr NewImage(int width, int height) {
  ImagePtr image(vcl::Create<TImage>(nullptr));
  image->SetBounds(0, 0, width, height);
  return image;
}

// The pixels are left unset because DestRect is judged by the picture's size alone.
void GiveBitmap(TImage& image, int width, int height) { image.Picture().Bitmap().SetSize(width, height); }

TEST(ImageTest, PlacesThePictureByStretchCenterAndProportional) {
  // The values are separate bits, so one integer in the table can hold a combination of the
  // options.
  enum Options { kNone = 0, kStretch = 1, kCenter = 2, kProportional = 4 };
  struct Case {
    int pictureWidth, pictureHeight;
    int options;
    // Fractions are dropped. A 40 x 10 picture stretched in proportion becomes 100 x 25 and is
    // centred at (50 - 25) / 2 = 12. A 30 x 90 picture fitted to height 50 is 30 * 50 / 90 = 16
    // wide and is centred at (100 - 16) / 2 = 42. Centring a larger picture gives negative edges:
    // (100 - 150) / 2 = -25.
    TRect expected;  // in a 100 x 50 control
  } cases[] = {
      {40, 20, kNone, {0, 0, 40, 20}},
      {40, 20, kCenter, {30, 15, 70, 35}},
      {40, 20, kStretch, {0, 0, 100, 50}},
      {40, 10, kStretch | kProportional, {0, 0, 100, 25}},
      {40, 10, kStretch | kProportional | kCenter, {0, 12, 100, 37}},
      {40, 10, kProportional, {0, 0, 40, 10}},     // smaller than the control: not enlarged
      {300, 60, kProportional, {0, 0, 100, 20}},   // larger: shrunk to the width
      {30, 90, kProportional, {0, 0, 16, 50}},     // taller than wide: fitted to the height
      {30, 90, kProportional | kCenter, {42, 0, 58, 50}},
      {60, 50, kStretch | kProportional, {0, 0, 60, 50}},  // width first would overflow the height
      {150, 80, kCenter, {-25, -15, 125, 65}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " options " << c.options);
    // A new image for each case keeps the options and picture of the case before from leaking in.
    ImagePtr image = NewImage(100, 50);
    GiveBitmap(*image, c.pictureWidth, c.pictureHeight);
    image->SetStretch((c.options & kStretch) != 0);
    image->SetCenter((c.options & kCenter) != 0);
    image->SetProportional((c.options & kProportional) != 0);
    EXPECT_EQ(image->DestRect(), c.expected);
  }
}

TEST(ImageTest, PaintsThePictureWhereItBelongsOnTheForm) {
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 8, 6);
  form->SetColor(clWhite);
  // The form owns this image and frees it, so a plain pointer is enough here.
  auto* image = new TImage(form.get());
  image->SetParent(form.get());
  image->SetBounds(2, 1, 4, 4);
  TBitmap& bitmap = image->Picture().Bitmap();
  bitmap.SetSize(2, 1);
  bitmap.Canvas().SetPixel(0, 0, clRed);
  bitmap.Canvas().SetPixel(1, 0, clBlue);
  // Two pixels by one fill a 4 x 4 control, so each becomes a block 2 wide and 4 high, in columns
  // 2 to 5 and rows 1 to 4 of the form.
  image->SetStretch(true);

  Surface surface(8, 6);
  TCanvas canvas(surface);
  form->PaintTo(canvas, 0, 0);
  EXPECT_EQ(testing::PixelMap(surface, surface.BoundsRect(), {{clWhite, '.'}, {clRed, 'R'}, {clBlue, 'B'}}),
            (std::vector<std::string>{"........", "..RRBB..", "..RRBB..", "..RRBB..", "..RRBB..", "........"}));
}

TEST(ImageTest, ATransparentImageShowsWhatLiesBehindTheKeyColour) {
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 2, 2);
  form->SetColor(clWhite);
  auto* image = new TImage(form.get());
  image->SetParent(form.get());
  image->SetBounds(0, 0, 2, 2);
  TBitmap& bitmap = image->Picture().Bitmap();
  bitmap.SetSize(2, 2);
  bitmap.Canvas().Brush().SetColor(clLime);
  bitmap.Canvas().FillRect(Rect(0, 0, 2, 2));
  // The rest of the bitmap stays lime. Once that is the key colour, the red pixel is all that
  // remains, and the white form shows through the other three.
  bitmap.Canvas().SetPixel(1, 0, clRed);
  image->SetTransparent(true);
  EXPECT_TRUE(bitmap.Transparent());

  Surface surface(2, 2);
  TCanvas canvas(surface);
  form->PaintTo(canvas, 0, 0);
  EXPECT_EQ(testing::PixelMap(surface, surface.BoundsRect(), {{clWhite, '.'}, {clRed, 'R'}, {clLime, 'L'}}),
            (std::vector<std::string>{".R", ".."}));
}

TEST(ImageTest, AutoSizeTakesThePictureSizeAndANewPictureRepaints) {
  ImagePtr image = NewImage(100, 50);
  // Clears the request left by the setup, so that NeedsPaint below can be put down to loading the
  // picture.
  image->ClearNeedsPaint();
  rtl::MemoryStream png(testing::RgbaPng());
  image->Picture().LoadFromStream(png);
  EXPECT_TRUE(image->NeedsPaint());
  EXPECT_EQ(image->Width(), 100);
  // Turning AutoSize on fits the control at once to the picture it already has, from 100 x 50 to 3
  // x 2. After that, resizing the bitmap is enough to resize the control.
  image->SetAutoSize(true);
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Height(), 2);
  GiveBitmap(*image, 7, 5);
  EXPECT_EQ(image->BoundsRect(), Rect(0, 0, 7, 5));
}

TEST(ImageTest, TheCanvasDrawsIntoABitmapPictureOnly) {
  ImagePtr image = NewImage(5, 4);
  image->Canvas().SetPixel(4, 3, clRed);  // an empty picture becomes a bitmap of the control's size
  auto* bitmap = dynamic_cast<TBitmap*>(image->Picture().Graphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 5);
  // The top byte is the alpha, so the drawn pixel must be opaque as well as red.
  EXPECT_EQ(bitmap->Argb(4, 3), 0xFFFF0000u);

  std::unique_ptr<TPngImage, Freer> png(vcl::Create<TPngImage>(2, 2));
  image->Picture().SetGraphic(png.get());
  // A PNG is not replaced by a bitmap the way an empty picture is: asking for the canvas throws
  // instead.
  EXPECT_THROW(image->Canvas(), EInvalidOperation);
}

TEST(ImageTest, LayoutFilesSetItsProperties) {
  ImagePtr image = NewImage(10, 10);
  image->SetPropText("Stretch", "True");
  image->SetPropText("Proportional", "True");
  image->SetPropText("Center", "True");
  // The data starts with the graphic's class name behind a length byte, 9 for the nine letters of
  // TPngImage, followed by the PNG bytes, all written as hex.
  image->SetPropText("Picture.Data", rtl::HexUpper(std::string("\x09TPngImage") + testing::RgbaPng()));
  EXPECT_TRUE(image->Stretch() && image->Proportional() && image->Center());
  EXPECT_EQ(image->Picture().Width(), 3);
}

}  // namespace
}  // namespace vcl
