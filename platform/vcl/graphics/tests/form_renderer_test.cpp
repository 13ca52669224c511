/*
 * Checks that a form or a single control can be rendered to a surface or a PNG file without a
 * screen. Most tests create a TRenderForm, render it and probe single pixels, chosen on both sides
 * of an edge so that a shift of one pixel is noticed. The PNG tests compare the file with the
 * surface rendering and look at its permissions. The last test puts plain forms at screen
 * positions and checks how a translucent one mixes with those created before it.
 */
#include "vcl/graphics/form_renderer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "rtl/tests/test_files.h"
#include "vcl/layout/tests/binding_fixture.h"
#include "vcl/layout/layout_bindings.h"

namespace vcl::testing {
namespace {

// The constructor registers the member and the handler under their names, so that a layout can
// refer to them by text. ClassType returns the same class object as StaticClass, which is built
// once, on first use, with TForm's class as its parent.
class TRenderForm : public TForm, public TLayoutBindings {
public:
  explicit TRenderForm(TComponent* owner) : TForm(owner) {
    BindMember("Mark", Mark);
    RegisterHandler("MarkPaint", &TRenderForm::MarkPaint);
  }
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<TRenderForm>("TRenderForm", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TPaintBox* Mark = nullptr;

private:
  void MarkPaint(TObject*) {
    // The box has a canvas only while it is being painted, so the handler fetches it on each call
    // and must not keep it. The fill leaves a border of two pixels, which shows what lies under
    // the control.
    TCanvas& canvas = *Mark->Canvas();
    canvas.Brush().SetColor(clNavy);
    canvas.FillRect({2, 2, 6, 6});
  }
};

constexpr TColor kPanelFill = RGB(0x99, 0xCC, 0xFF);

// Runs from 0 to 765. The panel's fill gives 153 + 204 + 255 = 612.
int Brightness(TColor color) { return GetRValue(color) + GetGValue(color) + GetBValue(color); }

class FormRendererTest : public BindingTest {};

TEST_F(FormRendererTest, AFormIsPaintedWithItsControlsInPlaceInZOrderEachClipped) {
  Owned<TRenderForm> form(vcl::Create<TRenderForm>(nullptr));
  Surface picture = RenderToSurface(*form);
  ASSERT_EQ(picture.Width(), 120);
  ASSERT_EQ(picture.Height(), 80);

  // Neighbouring probes pin the edges: x = 69 is still the panel's frame and x = 70 already the
  // form; (105, 39) belongs to the child and (105, 40), one row lower, is cut off by its parent.
  struct Probe {
    int x, y;
    TColor color;
    const char* what;
  } probes[] = {
      {0, 0, clWhite, "form"},
      {10, 10, clBlack, "panel frame, top left"},
      {40, 10, clBlack, "panel frame, top"},
      {10, 30, clBlack, "panel frame, left"},
      {69, 20, clBlack, "panel frame, right"},
      {40, 49, clBlack, "panel frame, bottom"},
      {12, 45, kPanelFill, "panel fill"},
      {65, 15, kPanelFill, "panel fill right of the caption"},
      {70, 20, clWhite, "form right of the panel"},
      {60, 40, clBlack, "frame of the control above the panel"},
      {65, 45, clBlue, "the control above the panel, over it"},
      {85, 15, clRed, "box fill"},
      {100, 30, clBlack, "frame of the box's child"},
      {105, 39, clLime, "the child over the box's frame"},
      {110, 35, clWhite, "the child clipped at the box's right"},
      {105, 40, clWhite, "the child clipped at the box's bottom"},
      {23, 63, clNavy, "windowless control's painting"},
      {21, 61, clWhite, "form under the windowless control"},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(picture.Pixel(p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y;
  }

  // The caption "Ab" at (4, 4) of the panel: dark pixels inside the box that holds it, fill all around.
  const TRect captionBox{12, 12, 40, 36};
  int dark = 0;
  // The loops stay inside the panel's frame, at 10 and 49, and stop before x = 60, where the
  // control above the panel begins.
  for (int y = 11; y < 49; ++y) {
    for (int x = 11; x < 60; ++x) {
      TColor pixel = picture.Pixel(x, y);
      if (captionBox.Contains({x, y})) {
        // Adds one for each pixel with a brightness below 512, so the faint edge pixels of
        // smoothed letters do not count as dark.
        dark += Brightness(pixel) < Brightness(kPanelFill) - 100;
      } else {
        ASSERT_EQ(pixel, kPanelFill) << "outside the caption at " << x << "," << y;
      }
    }
  }
  // A lower bound rather than an exact number, as the count depends on how the font's glyphs are
  // drawn.
  EXPECT_GE(dark, 20);
}

TEST_F(FormRendererTest, APngHoldsThePixelsOfThePicture) {
  Owned<TRenderForm> form(vcl::Create<TRenderForm>(nullptr));
  std::string path =
      (std::filesystem::temp_directory_path() / ("form_renderer_" + std::to_string(getpid()) + ".png")).string();
  RenderToPng(*form, path);
  Surface loaded = Surface::LoadPng(path);
  // Removed before the first assertion, since a failing ASSERT leaves the test at once and the
  // file would stay behind. The process id in its name keeps parallel runs apart.
  std::filesystem::remove(path);

  Surface picture = RenderToSurface(*form);
  ASSERT_EQ(loaded.Width(), picture.Width());
  ASSERT_EQ(loaded.Height(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      // Compares alpha along with the colour, and stops at the first difference instead of
      // reporting thousands.
      ASSERT_EQ(loaded.Argb(x, y), picture.Argb(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(loaded.Argb(0, 0), 0xFFFFFFFFu);
}

// A picture of a form shows company data: private whatever the umask, also where a readable file had its
// name.
TEST_F(FormRendererTest, APngIsTheOwnersAloneAlsoWhereAReadableFileWas) {
  Owned<TRenderForm> form(vcl::Create<TRenderForm>(nullptr));
  rtl::testing::TempFolder folder;
  // A writer that merely emptied and refilled this file would keep its mode of 0644, so the test
  // fails unless the mode is changed or the file replaced.
  rtl::testing::WriteBytes(folder.File("earlier.png"), "a picture readable by all");
  ::chmod(folder.File("earlier.png").c_str(), 0644);
  // Under a strict umask such as 077 the files would come out private whatever mode was asked for.
  // The old mask is put back right after the two writes because it applies to the whole process.
  const mode_t mask = ::umask(0);  // permissive: every bit is the writer's choice
  RenderToPng(*form, folder.File("01-security-notice.png"));
  RenderToPng(*form, folder.File("earlier.png"));
  ::umask(mask);
  for (const char* name : {"01-security-notice.png", "earlier.png"}) {
    struct stat info{};
    ASSERT_EQ(::stat(folder.File(name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
    // Loading the file proves that the earlier content was replaced by a real picture.
    EXPECT_EQ(Surface::LoadPng(folder.File(name)).Width(), form->Width()) << name;
  }
  EXPECT_EQ(folder.Listing(), "01-security-notice.png earlier.png");  // nothing left of the writing
}

TEST_F(FormRendererTest, AWindowlessControlIsPaintedOnItsParentsColour) {
  Owned<TRenderForm> form(vcl::Create<TRenderForm>(nullptr));
  // Coordinates now count from the control's own corner: the fill of {2, 2, 6, 6} ends at (5, 5),
  // and (6, 6) shows the parent's white.
  Surface mark = RenderToSurface(*form->Mark);
  ASSERT_EQ(mark.Width(), 10);
  EXPECT_EQ(mark.Pixel(0, 0), clWhite);
  EXPECT_EQ(mark.Pixel(2, 2), clNavy);
  EXPECT_EQ(mark.Pixel(5, 5), clNavy);
  EXPECT_EQ(mark.Pixel(6, 6), clWhite);

  // A control without width has no pixels to render, which is an error rather than an empty
  // picture. The next check therefore uses the form, so that the missing folder is the only reason
  // to fail.
  form->Mark->SetWidth(0);
  EXPECT_THROW(RenderToSurface(*form->Mark), EInvalidOperation);
  EXPECT_THROW(RenderToPng(*form, "/nonexistent-folder/form.png"), rtl::EFileError);
}

// A borderless shown form of one colour at the screen position.
Owned<TForm> PlainForm(TRect bounds, TColor color) {
  Owned<TForm> form(vcl::Create<TForm>(nullptr));
  form->SetBorderStyle(bsNone);
  form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  form->SetColor(color);
  form->Show();
  return form;
}

TEST(FormTransparencyTest, AnAlphaBlendedFormIsLaidOverTheFormsBeneathIt) {
  Owned<TForm> below = PlainForm({100, 100, 300, 250}, clBlue);
  Owned<TForm> over = PlainForm({150, 120, 190, 150}, clRed);
  over->SetAlphaBlend(true);
  // Opaque red over blue at 0 (clear), 255 (opaque) and 51: 51 of 255 red, 204 of 255 blue.
  struct Case {
    int alpha;
    TColor seen;
  } cases[] = {{0, clBlue}, {255, clRed}, {51, RGB(51, 0, 204)}};
  for (const Case& c : cases) {
    over->SetAlphaBlendValue(c.alpha);
    Surface picture = RenderToSurface(*over);
    ASSERT_EQ(picture.Width(), 40);
    for (TPoint p : {TPoint{0, 0}, TPoint{39, 29}, TPoint{20, 15}}) {
      TColor pixel = picture.Pixel(p.X, p.Y);
      // The tolerance of 1 allows for rounding in the blend. The picture itself is opaque at every
      // alpha value, as the check on Alpha shows.
      EXPECT_NEAR(GetRValue(pixel), GetRValue(c.seen), 1) << c.alpha << " at " << p.X << "," << p.Y;
      EXPECT_EQ(GetGValue(pixel), 0);
      EXPECT_NEAR(GetBValue(pixel), GetBValue(c.seen), 1) << c.alpha << " at " << p.X << "," << p.Y;
      EXPECT_EQ(picture.Alpha(p.X, p.Y), 255);
    }
  }

  // Half over the edge of the form beneath: the desktop's colour shows beyond it.
  over->SetAlphaBlendValue(0);
  // The form beneath ends at x = 300 and y = 250. Picture pixel (19, 9) is screen point (299,
  // 249), the last one it covers; one step right or down is already desktop.
  over->SetBounds(280, 240, 40, 30);
  Surface picture = RenderToSurface(*over);
  EXPECT_EQ(picture.Pixel(19, 9), clBlue);
  EXPECT_EQ(picture.Pixel(20, 9), ColorToRGB(clBackground));
  EXPECT_EQ(picture.Pixel(19, 10), ColorToRGB(clBackground));

  // A form made later is not beneath; without AlphaBlend the value does nothing.
  Owned<TForm> later = PlainForm({0, 0, 600, 600}, clLime);
  // The lime form covers the whole area, so it would show through here if forms made later were
  // counted as beneath.
  EXPECT_EQ(RenderToSurface(*over).Pixel(19, 9), clBlue);
  over->SetAlphaBlend(false);
  EXPECT_EQ(RenderToSurface(*over).Pixel(19, 9), clRed);
}

}  // namespace
}  // namespace vcl::testing
