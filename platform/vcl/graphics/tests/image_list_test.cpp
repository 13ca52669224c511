/*
 * Checks an image list by drawing its images onto a small surface and comparing the result as rows
 * of letters. Most tests fill a list of 2 x 2 images from one picture that holds two of them, the
 * first all red, the second green with its top left pixel transparent. Indexes count from 0 in the
 * order of adding, and OnChange reports each change to the list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rtl/memory_stream.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/image_list.h"
#include "vcl/graphics/png_image.h"
#include "vcl/graphics/tests/picture_samples.h"
#include "vcl/graphics/tests/pixel_map.h"

namespace vcl {
namespace {

using ImageListPtr = std::unique_ptr<TImageList, Freer>;

std::unique_ptr<TPngImage, Freer> TwoCells() {
  std::unique_ptr<TPngImage, Freer> png(vcl::Create<TPngImage>());
  rtl::MemoryStream stream(testing::TwoCellPng());
  png->LoadFromStream(stream);
  return png;
}

// The list has no owner, so the smart pointer alone frees it.
ImageListPtr TwoByTwoList() {
  ImageListPtr list(vcl::Create<TImageList>(nullptr));
  list->SetSize(2, 2);
  return list;
}

// On yellow, which no image here uses: the button highlight is white.
std::vector<std::string> Drawn(const TImageList& list, int index, bool enabled) {
  // One pixel wider than the image on each side, so that painting beyond its cell would show, and
  // so does the offset highlight of a disabled image.
  Surface target(4, 4);
  target.Clear(clYellow);
  TCanvas canvas(target);
  list.Draw(canvas, 1, 1, index, enabled);
  return testing::PixelMap(target, target.BoundsRect(),
                           {{clYellow, '.'}, {clRed, 'R'}, {clLime, 'G'}, {ColorToRGB(clBtnShadow), 's'},
                            {ColorToRGB(clBtnHighlight), 'h'}});
}

TEST(ImageListTest, AStripIsCutIntoImagesOfTheListsWidth) {
  ImageListPtr list = TwoByTwoList();
  EXPECT_EQ(list->Add(*TwoCells()), 0);
  EXPECT_EQ(list->Count(), 2);
  // Add returns the index of the first image it appended, not the number of images.
  EXPECT_EQ(list->Add(*TwoCells()), 2);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(Drawn(*list, 0, true), (std::vector<std::string>{"....", ".RR.", ".RR.", "...."}));
  EXPECT_EQ(Drawn(*list, 1, true), (std::vector<std::string>{"....", "..G.", ".GG.", "...."}));
}

// The shape covers (2, 1), (1, 2) and (2, 2) of the target. Shifted by one it covers (3, 2), (2,
// 3) and (3, 3), none of which the shadow hides.
TEST(ImageListTest, ADisabledImageIsDrawnEmbossed) {
  ImageListPtr list = TwoByTwoList();
  list->Add(*TwoCells());
  // Shadow over the shape, highlight where the shape shifted one pixel right and down shows.
  EXPECT_EQ(Drawn(*list, 1, false), (std::vector<std::string>{"....", "..s.", ".ssh", "..hh"}));
}

TEST(ImageListTest, IndexesOutsideTheListDrawNothingAndFailOtherwise) {
  ImageListPtr list = TwoByTwoList();
  list->Add(*TwoCells());
  // With two images, 2 is the first index past the end. Drawing ignores it and GetBitmap answers
  // false, while Delete and Image throw.
  EXPECT_EQ(Drawn(*list, 2, true), (std::vector<std::string>{"....", "....", "....", "...."}));
  EXPECT_EQ(Drawn(*list, -1, true), (std::vector<std::string>{"....", "....", "....", "...."}));
  std::unique_ptr<TBitmap, Freer> bitmap(vcl::Create<TBitmap>());
  EXPECT_FALSE(list->GetBitmap(5, *bitmap));
  EXPECT_THROW(list->Delete(2), EInvalidGraphicOperation);
  EXPECT_THROW(list->Image(-1), EInvalidGraphicOperation);
}

TEST(ImageListTest, GetBitmapDrawsTheImageOnWhite) {
  ImageListPtr list = TwoByTwoList();
  list->Add(*TwoCells());
  std::unique_ptr<TBitmap, Freer> bitmap(vcl::Create<TBitmap>());
  ASSERT_TRUE(list->GetBitmap(1, *bitmap));
  EXPECT_EQ(testing::PixelMap(bitmap->ToImage(), Rect(0, 0, 2, 2), {{clWhite, '.'}, {clLime, 'G'}}),
            (std::vector<std::string>{".G", "GG"}));
}

TEST(ImageListTest, AMaskColourBecomesTransparent) {
  ImageListPtr list = TwoByTwoList();
  std::unique_ptr<TBitmap, Freer> bitmap(vcl::Create<TBitmap>(2, 2));
  bitmap->Canvas().Brush().SetColor(clFuchsia);
  bitmap->Canvas().FillRect(Rect(0, 0, 2, 2));
  bitmap->Canvas().SetPixel(0, 0, clRed);
  // Only (0, 0) differs from the mask colour, so the other three pixels let the yellow target
  // through.
  list->AddMasked(*bitmap, clFuchsia);
  EXPECT_EQ(Drawn(*list, 0, true), (std::vector<std::string>{"....", ".R..", "....", "...."}));
}

TEST(ImageListTest, ChangesAreAnnouncedAndASizeChangeEmptiesTheList) {
  ImageListPtr list = TwoByTwoList();
  int changes = 0;
  list->OnChange = [&](TObject*) { ++changes; };
  list->Add(*TwoCells());
  list->Delete(0);
  EXPECT_EQ(list->Count(), 1);
  // One for Add, although it appended two images, and one for Delete.
  EXPECT_EQ(changes, 2);
  list->SetPropText("Width", "16");
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(changes, 3);
  EXPECT_THROW(list->SetSize(0, 16), EInvalidGraphicOperation);
}

TEST(ImageListTest, AddsPictureFilesOfAnyKind) {
  rtl::testing::TempFolder folder;
  // The file holds a bitmap under a neutral extension, so its kind has to be found from the
  // content.
  rtl::testing::WriteBytes(folder.File("check.dat"), testing::Bmp24());
  ImageListPtr list = TwoByTwoList();
  EXPECT_EQ(list->AddFromFile(folder.File("check.dat")), 0);
  EXPECT_EQ(list->Image(0).Argb(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(list->Image(0).Argb(0, 0), 0xFFFF0000u);
}

}  // namespace
}  // namespace vcl
