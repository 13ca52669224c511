/*
 * Checks the picture buttons and the state picture in two ways: by which of its pictures a control
 * says it shows, compared by address, and by the pixels of the rendered form. Each state usually
 * gets a picture of one solid colour, so a single pixel tells which one was painted. Mouse input
 * goes through the dispatcher and changes the shown picture, which the next render draws. Pictures
 * are filled with ARGB but pixels are read as TColor with red in the low byte, so kRed reads back
 * as 0x0000FF and kBlue as 0xFF0000.
 */
#include "controls/png_image_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/png_image_state.h"
#include "controls/tests/ink.h"
#include "controls/png_picture_paint.h"
#include "rtl/memory_stream.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/graphics/png_image.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/graphics/surface.h"
#include "vcl/graphics/tests/picture_samples.h"

namespace controls {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Assigns into the control's own picture object instead of replacing it, so its address can still
// be compared with Shown().
void Fill(vcl::TPngImage& png, int width, int height, uint32_t argb) {
  vcl::TPngImage solid(width, height);
  solid.Image().FillArgb(solid.Image().BoundsRect(), argb);
  png.Assign(solid);
}

// A shown white 200 x 100 form; controls are placed on it by the tests.
class PictureFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 200, 100);
    form->SetColor(vcl::clWhite);
    form->Show();
  }
  // Sets only the position: the size is left to AutoSize, which follows the normal picture, or to
  // the test. The form owns the control and frees it if the test does not.
  template <class T>
  T* Place(int left, int top) {
    auto* control = new T(form.get());
    control->SetParent(form.get());
    control->SetLeft(left);
    control->SetTop(top);
    return control;
  }
  vcl::Surface Render() { return vcl::RenderToSurface(*form); }
  vcl::TInputDispatcher input;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
};

TEST_F(PictureFixture, HoverShowsPngOverOnlyWhenItHasOne) {
  auto* button = Place<TPNGImageButton>(10, 10);
  Fill(button->PngImg(), 20, 20, kRed);
  EXPECT_EQ(button->Width(), 20);  // AutoSize takes the normal picture's size
  int enters = 0;
  button->OnMouseEnter = [&](vcl::TObject*) { ++enters; };
  Render();  // the first paint shows the normal picture

  input.MouseMove(*form, 15, 15);
  EXPECT_EQ(enters, 1);
  // Without a PngOver the enter event still fires, but the normal picture stays.
  EXPECT_EQ(button->Shown(), &button->PngImg());
  EXPECT_EQ(Render().Pixel(15, 15), vcl::TColor(0x0000FF));

  // The mouse leaves before PngOver gets its picture, so that the next move is a fresh entry that
  // can choose it.
  input.MouseMove(*form, 150, 80);
  Fill(button->PngOver(), 20, 20, kGreen);
  input.MouseMove(*form, 15, 15);
  EXPECT_EQ(Render().Pixel(15, 15), vcl::TColor(0x00FF00));
  input.MouseMove(*form, 150, 80);
  EXPECT_EQ(Render().Pixel(15, 15), vcl::TColor(0x0000FF));
}

TEST_F(PictureFixture, PressAndReleaseShowDownThenUpAndFireMouseUpAfterTheChange) {
  auto* button = Place<TPNGImageButton>(10, 10);
  Fill(button->PngImg(), 20, 20, kRed);
  Fill(button->PngDown(), 20, 20, kGreen);
  Fill(button->PngUp(), 20, 20, kBlue);
  // Noted inside the handler, because a look at Shown() after the release could not tell whether
  // the picture changed before or after the event.
  const vcl::TPngImage* shownAtMouseUp = nullptr;
  button->OnMouseUp = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    shownAtMouseUp = button->Shown();
  };
  input.MouseDown(*form, 15, 15);
  EXPECT_EQ(button->Shown(), &button->PngDown());
  input.MouseUp(*form, 15, 15);
  EXPECT_EQ(shownAtMouseUp, &button->PngUp());
}

TEST_F(PictureFixture, DisabledPictureIsTheNormalOneAtAThirdOfItsAlpha) {
  auto* button = Place<TPNGImageButton>(10, 10);
  vcl::TPngImage normal(3, 1);
  normal.SetArgb(0, 0, 0xFFFF0000);
  normal.SetArgb(1, 0, 0xC8FF0000);  // alpha 200
  normal.SetArgb(2, 0, 0x02FF0000);
  button->SetPngImg(normal);
  button->SetEnabled(false);
  // Whole-number division by 3: 255 gives 85, 200 gives 66 and 2 gives 0, so a nearly transparent
  // pixel vanishes. The picture is made when the button is disabled, not when PngImg is set.
  EXPECT_EQ(button->PngDisabled().AlphaScanline(0), (std::vector<uint8_t>{85, 66, 0}));
  EXPECT_EQ(button->PngDisabled().ColorType(), vcl::COLOR_RGBALPHA);

  // Painted over white: red at alpha 85 leaves 170 of green and blue.
  Fill(button->PngImg(), 20, 20, kRed);
  // Drops the disabled picture made from the 3 x 1 one; enabling and disabling the button then
  // makes a new one from the red 20 x 20 picture.
  button->PngDisabled().Clear();
  button->SetEnabled(true);
  button->SetEnabled(false);
  vcl::TColor pixel = Render().Pixel(15, 15);
  EXPECT_EQ(vcl::GetRValue(pixel), 255);
  // Red stays at 255 as both the picture and the form have it in full; the tolerance of 1 allows
  // for rounding in the blend.
  EXPECT_NEAR(vcl::GetGValue(pixel), 170, 1);
  EXPECT_NEAR(vcl::GetBValue(pixel), 170, 1);

  button->SetEnabled(true);
  EXPECT_EQ(Render().Pixel(15, 15), vcl::TColor(0x0000FF));
}

TEST(DisabledPictureTest, PalettePictureKeepsItsAlpha) {
  vcl::TPngImage palette;
  rtl::MemoryStream bytes(vcl::testing::PalettePng());
  palette.LoadFromStream(bytes);
  vcl::TPngImage disabled;
  // The division by three does not apply to a palette picture: the result has the same colour type
  // and the same alpha as its source.
  MakeDisabledPicture(palette, disabled);
  EXPECT_EQ(disabled.ColorType(), vcl::COLOR_PALETTE);
  EXPECT_EQ(disabled.AlphaScanline(0), palette.AlphaScanline(0));
}

TEST_F(PictureFixture, GroupButtonsReleaseEachOtherAndIgnoreReleaseWhileDown) {
  auto* first = Place<TPNGImageButtonEx>(10, 10);
  auto* second = Place<TPNGImageButtonEx>(50, 10);
  auto* loose = Place<TPNGImageButtonEx>(90, 10);
  for (TPNGImageButtonEx* b : {first, second, loose}) {
    Fill(b->PngImg(), 20, 20, kRed);
    Fill(b->PngDown(), 20, 20, kGreen);
  }
  // Only first and second share a group; loose keeps the index it was created with and shows how a
  // button behaves alone.
  first->SetGroupIndex(1);
  second->SetGroupIndex(1);
  int ups = 0;
  first->OnMouseUp = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++ups; };

  input.Click(*form, 15, 15);
  EXPECT_TRUE(first->Down());
  EXPECT_EQ(ups, 0);  // a down button ignores the release
  EXPECT_EQ(first->Shown(), &first->PngDown());

  // Pressing second lifts first and also puts its normal picture back, so state and picture change
  // together.
  input.Click(*form, 55, 15);
  EXPECT_TRUE(second->Down());
  EXPECT_FALSE(first->Down());
  EXPECT_EQ(first->Shown(), &first->PngImg());

  // Setting Down from code releases the other button of the group just as a click does.
  first->SetDown(true);
  EXPECT_FALSE(second->Down());

  input.Click(*form, 95, 15);
  EXPECT_FALSE(loose->Down());
}

TEST_F(PictureFixture, CaptionIsCentredAndGreyWhenDisabled) {
  auto* button = Place<TPNGImageButtonEx>(10, 10);
  Fill(button->PngImg(), 120, 40, 0xFFFFFFFF);
  button->SetCaption("WWW");
  button->Font().SetColor(vcl::clBlack);
  vcl::Surface enabled = Render();
  // This canvas serves only to measure the caption, in the button's own font, so that the expected
  // place holds for whatever width the font gives.
  vcl::TCanvas measure(enabled);
  measure.Font().Assign(button->Font());
  vcl::TSize text = measure.TextExtent("WWW");
  // Half of the spare width lies on each side: a text 40 wide would start at 10 + (120 - 40) / 2 =
  // 50.
  int left = 10 + (120 - text.cx) / 2;
  bool inkInside = false, inkOutside = false;
  // Row 30 is the middle of the button, 10 + 40 / 2. Dark pixels must occur within the measured
  // width and nowhere else in the row, so a caption off centre fails.
  for (int x = 10; x < 130; ++x) {
    bool dark = vcl::GetRValue(enabled.Pixel(x, 30)) < 128;
    if (x >= left && x < left + text.cx) inkInside |= dark;
    else inkOutside |= dark;
  }
  EXPECT_TRUE(inkInside);
  EXPECT_FALSE(inkOutside);

  // A white picture of its own for the disabled state keeps the background as before, so only the
  // colour of the caption can differ.
  Fill(button->PngDisabled(), 120, 40, 0xFFFFFFFF);
  button->SetEnabled(false);
  vcl::Surface disabled = Render();
  EXPECT_FALSE(HasInk(disabled, {10, 10, 130, 50}, vcl::clBlack, 8));
  EXPECT_TRUE(HasInk(disabled, {10, 10, 130, 50}, vcl::ColorToRGB(vcl::clGrayText), 8));
}

TEST_F(PictureFixture, StateIndexChoosesOnlyStatesWithPictures) {
  auto* state = Place<TPNGImageState>(10, 10);
  // Starts smaller than both pictures, so the growth can be seen.
  state->SetBounds(10, 10, 10, 10);
  Fill(state->PngState1(), 20, 20, kRed);
  Fill(state->PngState3(), 30, 10, kBlue);
  // Each picture can widen or heighten the control but not shrink it: 20 x 20 and then 30 x 10
  // give 30 x 20.
  EXPECT_EQ(state->Width(), 30);  // it only grows
  EXPECT_EQ(state->Height(), 20);

  state->SetStateIndex(3);
  EXPECT_EQ(state->StateIndex(), 3);
  EXPECT_EQ(state->Shown(), &state->PngState3());
  state->SetStateIndex(2);  // no picture: ignored
  EXPECT_EQ(state->StateIndex(), 3);
  EXPECT_EQ(state->Shown(), &state->PngState3());
  // Index 4 brings the first picture back, whereas index 2 just before left everything as it was.
  state->SetStateIndex(4);
  EXPECT_EQ(state->Shown(), &state->PngState1());
  EXPECT_EQ(Render().Pixel(25, 20), vcl::TColor(0x0000FF));

  int enters = 0;
  state->OnMouseEnter = [&](vcl::TObject*) { ++enters; };
  input.MouseMove(*form, 25, 20);
  EXPECT_EQ(enters, 1);
  // Entering fires the event but does not change the picture, as it can on the buttons.
  EXPECT_EQ(state->Shown(), &state->PngState1());
}

// A 10 x 10 picture: two red rows on top, two blue rows at the bottom, green between.
void Banded(vcl::TPngImage& png) {
  vcl::TPngImage bands(10, 10);
  bands.Image().FillArgb({0, 0, 10, 2}, kRed);
  bands.Image().FillArgb({0, 2, 10, 8}, kGreen);
  bands.Image().FillArgb({0, 8, 10, 10}, kBlue);
  png.Assign(bands);
}

TEST_F(PictureFixture, FixedHeightKeepsTheEndsUnlessItReachesHalfTheHeight) {
  struct Case {
    int fixedHeight;
    int height;
    int lastRedRow;
    int firstBlueRow;
  };
  // With 2 fixed rows the red rows 0 and 1 and the blue rows 38 and 39 keep their size, and the
  // six green rows fill the 36 between. With 20, half of 40, or with 0, all ten rows are stretched
  // four times: red covers rows 0 to 7 and blue starts at 8 * 4 = 32.
  const Case cases[] = {
      {2, 40, 1, 38},   // bands kept, middle stretched
      {20, 40, 7, 32},  // at half the height: the whole picture stretched, 4 times
      {0, 40, 7, 32},
  };
  for (const Case& c : cases) {
    auto* button = Place<TPNGImageButton>(10, 10);
    Banded(button->PngImg());
    // With AutoSize on, the button would take the picture's 10 x 10 and there would be nothing to
    // stretch.
    button->SetAutoSize(false);
    button->SetStretch(true);
    button->SetFixedHeight(c.fixedHeight);
    button->SetBounds(10, 10, 10, c.height);
    vcl::Surface s = Render();
    EXPECT_EQ(s.Pixel(15, 10 + c.lastRedRow), vcl::TColor(0x0000FF)) << c.fixedHeight;
    EXPECT_EQ(s.Pixel(15, 10 + c.lastRedRow + 1), vcl::TColor(0x00FF00)) << c.fixedHeight;
    EXPECT_EQ(s.Pixel(15, 10 + c.firstBlueRow), vcl::TColor(0xFF0000)) << c.fixedHeight;
    EXPECT_EQ(s.Pixel(15, 10 + c.firstBlueRow - 1), vcl::TColor(0x00FF00)) << c.fixedHeight;
    // Freed within the loop, so the next case's button does not share its place with this one.
    button->Free();
  }
}

TEST_F(PictureFixture, TileRepeatsThePictureAndCentringUsesTheOddPixel) {
  auto* button = Place<TPNGImageButton>(10, 10);
  vcl::TPngImage cell(2, 1);
  cell.SetArgb(0, 0, kRed);
  cell.SetArgb(1, 0, kBlue);
  button->SetPngImg(cell);
  button->SetAutoSize(false);
  button->SetBounds(10, 10, 7, 3);
  // Centred: left = (7 - 2 + 1) div 2 = 3, top = (3 - 1 + 1) div 2 = 1.
  vcl::Surface centred = Render();
  // Of the 5 spare columns 3 go to the left and 2 to the right: the cell fills columns 3 and 4 of
  // the button.
  EXPECT_EQ(centred.Pixel(13, 11), vcl::TColor(0x0000FF));
  EXPECT_EQ(centred.Pixel(14, 11), vcl::TColor(0xFF0000));
  EXPECT_EQ(centred.Pixel(12, 11), vcl::clWhite);
  button->SetTile(true);
  vcl::Surface tiled = Render();
  for (int x = 0; x < 7; ++x) {
    // Tiling starts at the button's left edge, so even columns are red; as 7 is odd, the last tile
    // is cut after its red half. Row 12 is the button's third row, so the picture is seen to
    // repeat downwards too.
    EXPECT_EQ(tiled.Pixel(10 + x, 12), x % 2 == 0 ? vcl::TColor(0x0000FF) : vcl::TColor(0xFF0000)) << x;
  }
}

TEST_F(PictureFixture, IconIsCentredWithItsOffsetAndTheArrowShowsOnlyWithAMenu) {
  auto* button = Place<TPNGImageButton>(10, 10);
  Fill(button->PngImg(), 40, 20, 0xFFFFFFFF);
  vcl::TPngImage icon(4, 4), arrow(6, 2);
  icon.Image().FillArgb(icon.Image().BoundsRect(), kGreen);
  arrow.Image().FillArgb(arrow.Image().BoundsRect(), kBlue);
  button->Icon().SetGraphic(&icon);
  // The offset is added to the centred position, so 0 would leave the icon in the middle; the
  // arrow's vertical offset below works the same way, and a negative one moves it up.
  button->SetIconOffsetX(3);
  button->PopupArrow().SetGraphic(&arrow);
  button->SetPopupArrowOffsetY(-2);
  // Icon at ((40 - 4) div 2 + 3, (20 - 4) div 2) = (21, 8).
  vcl::Surface plain = Render();
  EXPECT_EQ(plain.Pixel(10 + 21, 10 + 8), vcl::TColor(0x00FF00));
  EXPECT_EQ(plain.Pixel(10 + 20, 10 + 8), vcl::clWhite);
  EXPECT_EQ(plain.Pixel(10 + 29, 10 + 7), vcl::clWhite);  // no menu, no arrow
  // Arrow at (40 - 6 - 5, (20 - 2) div 2 - 2) = (29, 7).
  auto* menu = new vcl::TPopupMenu(form.get());
  button->SetPopupMenu(menu);
  vcl::Surface withMenu = Render();
  EXPECT_EQ(withMenu.Pixel(10 + 29, 10 + 7), vcl::TColor(0xFF0000));
  // The arrow's last pixel, at 29 + 5 and 7 + 1; the column after it is already white, where the
  // gap of 5 to the right edge begins.
  EXPECT_EQ(withMenu.Pixel(10 + 34, 10 + 8), vcl::TColor(0xFF0000));
  EXPECT_EQ(withMenu.Pixel(10 + 35, 10 + 8), vcl::clWhite);
}

TEST_F(PictureFixture, PictureThatDoesNotDecodeLeavesTheDashedOutline) {
  auto* button = Place<TPNGImageButton>(10, 10);
  // The length is given by hand: 8 bytes of PNG signature and 20 of text. It must follow any
  // change of the text, since a larger number would read past the literal.
  rtl::MemoryStream garbage(std::string("\x89PNG\r\n\x1A\nnot really a picture", 28));
  EXPECT_ANY_THROW(button->PngImg().LoadFromStream(garbage));
  // A failed load leaves the picture empty rather than half filled, and painting must then cope
  // with an empty picture.
  EXPECT_TRUE(button->PngImg().Empty());
  vcl::Surface s;
  EXPECT_NO_THROW(s = Render());
  EXPECT_EQ(s.Pixel(10, 10), vcl::clBlack);  // the outline starts with a dash
  EXPECT_EQ(s.Pixel(35, 35), vcl::clWhite);
}

// A dialog's close button is a caption without a picture: it shows the caption and no dashed box.
TEST_F(PictureFixture, CaptionedButtonWithoutAPictureShowsItsCaptionAndNoOutline) {
  for (bool garbled : {false, true}) {
    SCOPED_TRACE(garbled ? "a picture that does not decode" : "no picture");
    auto* button = Place<TPNGImageButtonEx>(10, 10);
    // No picture means no size from AutoSize, so the button is given its size here.
    button->SetBounds(10, 10, 26, 26);
    button->SetCaption("×");
    button->Font().SetColor(vcl::clBlack);
    if (garbled) {
      rtl::MemoryStream garbage(std::string("\x89PNG\r\n\x1A\nnot really a picture", 28));
      EXPECT_ANY_THROW(button->PngImg().LoadFromStream(garbage));
    }
    vcl::Surface s;
    EXPECT_NO_THROW(s = Render());
    // The top two rows and the left two columns are where a dashed outline would run; the caption
    // is looked for only in the middle, so the two cannot be confused.
    EXPECT_FALSE(HasInk(s, {10, 10, 36, 12}, vcl::clBlack, 64));  // no dashed top edge
    EXPECT_FALSE(HasInk(s, {10, 10, 12, 36}, vcl::clBlack, 64));  // nor left edge
    EXPECT_TRUE(HasInk(s, {16, 16, 30, 30}, vcl::clBlack, 64));   // the "×"
    // Removed so that the second round draws its button on an empty form and not over this one.
    button->Free();
  }
}

}  // namespace
}  // namespace controls
