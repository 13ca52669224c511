// The kit's default check and radio strips come from the module's resources, read straight from their
// bytes; a resource that is missing or does not decode leaves the picture as it was.

#include "controls/nuv_resource.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "controls/nuv_check_box.h"
#include "controls/nuv_radio_button.h"
#include "rtl/exception.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/png_image.h"
#include "win/module.h"

namespace controls {
namespace {

// Files of the program folder named like a strip ("MulSelect1.png" ...): other tests running at the same
// time write other files there.
std::set<std::string> FilesOfProgramFolder() {
  std::set<std::string> names;
  const std::filesystem::path folder = std::filesystem::path(win::GetModuleFileName(0)).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.find("select") != std::string::npos) names.insert(name);
  }
  return names;
}

// Straight ARGB of a pixel of the picture.
uint32_t ArgbAt(const vcl::TPicture& picture, int x, int y) {
  return dynamic_cast<const vcl::TPngImage&>(*picture.Graphic()).Argb(x, y);
}

TEST(NuvResourceTest, DefaultStripsAreFiveCellPngsReadWithoutWritingAFile) {
  const std::set<std::string> before = FilesOfProgramFolder();
  struct Strip {
    const char* name;
    uint32_t centre;  // cell 0's middle pixel
  };
  // Unticked: white inside; ticked box: blue around the white tick; selected circle: the blue point.
  for (const Strip& s : {Strip{"MulSelect1", 0xFFFFFFFF}, Strip{"SinSelect1", 0xFFFFFFFF},
                         Strip{"SinSelect2", 0xFF3574DB}}) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<vcl::TPicture, vcl::Freer> picture(vcl::Create<vcl::TPicture>());
    LoadPictureFromResource(*picture, s.name, "png", ".PNG");  // types and extensions ignore case
    ASSERT_NE(dynamic_cast<vcl::TPngImage*>(picture->Graphic()), nullptr);
    EXPECT_EQ(picture->Width(), 90);
    EXPECT_EQ(picture->Height(), 18);
    EXPECT_EQ(ArgbAt(*picture, 9, 9), s.centre);
    EXPECT_EQ(ArgbAt(*picture, 0, 0) >> 24, 0u);  // transparent outside the mark
  }
  std::unique_ptr<vcl::TPicture, vcl::Freer> ticked(vcl::Create<vcl::TPicture>());
  LoadPictureFromResource(*ticked, "MulSelect2", "PNG", ".png");
  EXPECT_EQ(ArgbAt(*ticked, 4, 4), 0xFF3574DBu);
  EXPECT_EQ(ArgbAt(*ticked, 4 + 4 * 18, 4), 0xFFB4B4B4u);  // the disabled cell is grey
  EXPECT_EQ(FilesOfProgramFolder(), before);
}

TEST(NuvResourceTest, MissingOrUndecodableResourceRaisesAndKeepsThePicture) {
  std::unique_ptr<vcl::TPicture, vcl::Freer> picture(vcl::Create<vcl::TPicture>());
  vcl::TPngImage kept(3, 2);
  picture->SetGraphic(&kept);
  EXPECT_THROW(LoadPictureFromResource(*picture, "NoSuchStrip", "PNG", ".png"), rtl::Exception);
  EXPECT_THROW(LoadPictureFromResource(*picture, "MulSelect1", "BMP", ".png"), rtl::Exception);
  EXPECT_THROW(LoadPictureFromResource(*picture, "NotAPicture", "PNG", ".png"), rtl::Exception);
  EXPECT_THROW(LoadPictureFromResource(*picture, "NotAPicture", "PNG", ".bmp"), rtl::Exception);
  EXPECT_EQ(picture->Width(), 3);
}

TEST(NuvResourceTest, NewControlsShowTheDefaultStrips) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  form->SetBounds(0, 0, 200, 70);
  form->SetColor(vcl::clWhite);
  auto* check = vcl::Create<TNuvCheckBox>(form.get());
  auto* radio = vcl::Create<TNuvRadioButton>(form.get());
  EXPECT_EQ(check->Glyph().Width(), 90);
  EXPECT_EQ(check->CheckedGlyph().Width(), 90);
  EXPECT_EQ(radio->Glyph().Width(), 90);
  EXPECT_EQ(radio->CheckedGlyph().Width(), 90);
  check->SetParent(form.get());
  check->SetBounds(10, 10, 150, 24);
  check->SetChecked(true);
  radio->SetParent(form.get());
  radio->SetBounds(10, 40, 150, 24);
  form->Show();
  vcl::Surface picture = vcl::RenderToSurface(*form);
  // Cell 0 of the ticked strip, centred in the 18-pixel square: its blue corner area, not the drawn
  // box's navy outline.
  EXPECT_EQ(picture.Pixel(10 + 4, 10 + 3 + 4), 0xDB7435);
  EXPECT_EQ(picture.Pixel(10 + 9, 40 + 3 + 9), vcl::clWhite);  // an unselected circle is white inside
  EXPECT_NE(picture.Pixel(10 + 9, 40 + 3 + 2), vcl::clNavy);
}

// A check box whose strips are resources that are missing or do not decode.
class TStriplessCheckBox : public TNuvCheckBox {
public:
  explicit TStriplessCheckBox(vcl::TComponent* owner) : TNuvCheckBox(owner) {
    LoadDefaultGlyphs("NoSuchStrip", "NotAPicture");
  }
};

TEST(NuvResourceTest, StripsThatDoNotLoadLeaveTheDrawnMark) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  form->SetBounds(0, 0, 200, 40);
  form->SetColor(vcl::clWhite);
  auto* check = new TStriplessCheckBox(form.get());
  EXPECT_EQ(check->Glyph().Graphic(), nullptr);
  EXPECT_EQ(check->CheckedGlyph().Graphic(), nullptr);
  check->SetParent(form.get());
  check->SetBounds(10, 10, 150, 24);
  check->SetChecked(true);
  form->Show();
  // The drawn box, outlined in the hovered colour: the only control on the form has the focus.
  EXPECT_EQ(vcl::RenderToSurface(*form).Pixel(10, 10 + 12), vcl::clGreen);
}

}  // namespace
}  // namespace controls
