// The buttons and the state picture as a layout file makes them, rendered like a form of the views.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/nuv_speed_button.h"
#include "controls/png_image_button.h"
#include "controls/png_image_state.h"
#include "controls/register_control_kit_classes.h"
#include "controls/tests/kit_layout.h"
#include "rtl/hex.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/graphics/png_image.h"
#include "vcl/layout/standard_classes.h"

namespace controls {
namespace {

// Encodes a picture of one colour as PNG and returns its bytes in hexadecimal, the form in which a
// layout holds binary data.
std::string SolidPngHex(int width, int height, uint32_t argb) {
  vcl::TPngImage png(width, height);
  png.Image().FillArgb(png.Image().BoundsRect(), argb);
  return rtl::HexUpper(png.WriteData());
}

TEST(KitButtonsLayoutTest, PropertiesFromALayoutAndAPictureThatDoesNotDecode) {
  // The text is joined from pieces so that the generated picture can stand inside it. imgClose
  // gets no width here, which lets the test see the one taken from its picture.
  const std::string layout = R"(object ButtonForm: TForm
  ClientWidth = 300
  ClientHeight = 100
  Color = clWhite
  object imgClose: TPNGImageButton
    Left = 8
    Top = 8
    PngImg.Data = {)" + SolidPngHex(24, 16, 0xFF0000FF) + R"(}
    Stretch = True
    FixedHeight = 3
  end
  object imgBroken: TPNGImageState
    Left = 60
    Top = 8
    Width = 30
    Height = 30
    PngState1.Data = {89504E470D0A1A0A0000}
    StateIndex = 2
  end
  object btnOK: TNuvSpeedButton
    Left = 120
    Top = 8
    Width = 88
    Height = 32
    ButtonKind = mbkCancel
    ButtonSize = bsMedium
    Caption = 'OK'
    Layout = blGlyphRight
    ColorStyle = lcsGold
    ExtraTag = 'ok'
    ShadowColor = clRed
  end
end
)";
  auto form = controls::KitFormFromLayout(layout, "ButtonForm.lay");

  auto* close = dynamic_cast<TPNGImageButton*>(form->FindComponent("imgClose"));
  auto* broken = dynamic_cast<TPNGImageState*>(form->FindComponent("imgBroken"));
  auto* ok = dynamic_cast<TNuvSpeedButton*>(form->FindComponent("btnOK"));
  // Stops here if a cast failed, because the pointers are used below.
  ASSERT_TRUE(close && broken && ok);
  EXPECT_EQ(close->Width(), 24);
  EXPECT_EQ(close->FixedHeight(), 3);
  // Data that cannot be decoded leaves the picture empty and does not stop the rest of the layout
  // from loading.
  EXPECT_TRUE(broken->PngState1().Empty());
  EXPECT_EQ(broken->StateIndex(), 1);
  EXPECT_EQ(ok->ButtonKind(), mbkCancel);
  EXPECT_EQ(ok->ButtonSize(), bsMedium);
  EXPECT_EQ(ok->ColorStyle(), lcsGold);
  EXPECT_EQ(ok->ShadowColor(), vcl::clRed);
  EXPECT_EQ(ok->Properties().GetText("Layout"), "blGlyphRight");
  EXPECT_EQ(ok->ExtraTag(), "ok");
  // FindEvent returns a variant; the alternative it holds shows that the event exists and has the
  // plain notify type.
  EXPECT_TRUE(std::holds_alternative<vcl::TNotifyEvent*>(ok->FindEvent("OnMouseExit")));
  EXPECT_TRUE(std::holds_alternative<vcl::TNotifyEvent*>(close->FindEvent("OnPictureChange")));

  vcl::Surface picture = vcl::RenderToSurface(*form);
  picture.SavePng(M7_BIN_DIR "/kit_buttons.png");
  // The middle of the 24 by 16 picture placed at 8, 8. The same blue is written 0xFF0000FF as ARGB
  // above, but 0xFF0000 here, since a TColor keeps red in its lowest byte.
  EXPECT_EQ(picture.Pixel(8 + 12, 8 + 8), vcl::TColor(0xFF0000));
  EXPECT_EQ(picture.Pixel(60, 8), vcl::clBlack);  // the broken picture's dashed outline
  EXPECT_EQ(picture.Pixel(120 + 8, 8 + 16), vcl::TColor(0xFFFFFF));
  // One pixel inside the left edge lies the button's border, while eight pixels in is its white
  // face.
  EXPECT_EQ(picture.Pixel(120 + 1, 8 + 16), vcl::TColor(0xF48542));
}

}  // namespace
}  // namespace controls
