// TModalSpeedButton: its colour properties from a layout, the face, edge, frame and text of each state,
// and its click ending a modal form.

#include "vcl/controls/modal_speed_button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/standard_classes.h"
#include "vcl/graphics/surface.h"

namespace vcl {
namespace {

constexpr const char* kLayout = R"(object ButtonForm: TForm
  ClientWidth = 200
  ClientHeight = 100
  Color = clWhite
  object btnOk: TModalSpeedButton
    Left = 10
    Top = 10
    Width = 80
    Height = 30
    Caption = 'OK'
    ButtonKind = mbkCancel
    Color = $00FF00
    ColorWhenDown = $0000FF
    HotTrackColor = $FFFF00
    LightColor = $FFFFFF
    ShadowColor = $808080
    DisableFontColor = $00FFFF
    BorderFocusColor = $FF00FF
    HasBorder = False
    Style = bsEncarta
    ModalResult = 1
    Font.Color = clBlack
  end
  object btnOther: TModalSpeedButton
    Left = 10
    Top = 60
    Width = 80
    Height = 30
    Caption = 'Other'
  end
end
)";

class ModalSpeedButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    rtl::ClassRegistry registry;
    RegisterStandardClasses(registry);
    form.reset(Create<TForm>(nullptr));
    ApplyLayout(*form, ParseLayout(kLayout, "ButtonForm.lay"), registry, "ButtonForm.lay");
    button = dynamic_cast<TModalSpeedButton*>(form->FindComponent("btnOk"));
    other = dynamic_cast<TModalSpeedButton*>(form->FindComponent("btnOther"));
    ASSERT_TRUE(button && other);
    form->Show();
    other->SetFocus();
  }
  Surface Picture() { return RenderToSurface(*form); }
  // Whether text of the colour shows somewhere in the button's middle, on its green face: a pixel nearer
  // the colour than the face, whatever the house font's anti-aliasing makes of the glyphs' edges.
  bool TextIn(const Surface& s, TColor color) {
    auto distance = [](TColor a, TColor b) {
      return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
             std::abs(GetBValue(a) - GetBValue(b));
    };
    for (int y = 10 + 8; y < 10 + 22; ++y)
      for (int x = 10 + 25; x < 10 + 55; ++x)
        if (distance(s.Pixel(x, y), color) < distance(s.Pixel(x, y), 0x00FF00)) return true;
    return false;
  }

  std::unique_ptr<TForm, Freer> form;
  TModalSpeedButton* button = nullptr;
  TModalSpeedButton* other = nullptr;
};

TEST_F(ModalSpeedButtonTest, PropertiesComeFromTheLayout) {
  EXPECT_EQ(button->ButtonKind(), mbkCancel);
  EXPECT_EQ(button->Style(), mbsEncarta);
  EXPECT_FALSE(button->HasBorder());
  EXPECT_EQ(button->DisableFontColor(), 0x00FFFF);
  EXPECT_EQ(other->ButtonKind(), mbkNormal);
  EXPECT_TRUE(other->HasBorder());
  EXPECT_TRUE(other->TabStop());
}

TEST_F(ModalSpeedButtonTest, FaceEdgeAndTextFollowTheState) {
  Surface normal = Picture();
  EXPECT_EQ(normal.Pixel(10 + 40, 10 + 4), 0x00FF00);   // the face
  EXPECT_EQ(normal.Pixel(10 + 40, 10), 0xFFFFFF);       // raised: light above...
  EXPECT_EQ(normal.Pixel(10 + 40, 10 + 29), 0x808080);  // ...shadow below
  EXPECT_TRUE(TextIn(normal, clBlack));
  EXPECT_EQ(Picture().Pixel(10 + 40, 60), ColorToRGB(clHighlight));  // the focused one: its focus frame

  InputDispatcher().MouseMove(*form, 10 + 40, 10 + 15);
  ASSERT_TRUE(button->Hovered());
  EXPECT_EQ(Picture().Pixel(10 + 40, 10 + 4), 0xFFFF00);

  InputDispatcher().MouseDown(*form, 10 + 40, 10 + 15);
  Surface pressed = Picture();
  EXPECT_EQ(pressed.Pixel(10 + 40, 10 + 4), 0x0000FF);
  EXPECT_EQ(pressed.Pixel(10 + 40, 10), 0xFF00FF);      // focused by the press: the focus frame...
  EXPECT_EQ(pressed.Pixel(10 + 40, 10 + 1), 0x808080);  // ...inside it the sunken edge, shadow on top
  InputDispatcher().MouseUp(*form, 10 + 40, 10 + 15);
  EXPECT_EQ(form->ModalResult(), mrOk);

  button->SetFlat(true);
  InputDispatcher().MouseMove(*form, 150, 90);
  other->SetFocus();
  EXPECT_EQ(Picture().Pixel(10 + 40, 10), 0x00FF00);  // flat, no border: the face to the edge

  button->SetEnabled(false);
  Surface disabled = Picture();
  EXPECT_TRUE(TextIn(disabled, 0x00FFFF));
  EXPECT_FALSE(TextIn(disabled, clBlack));
}

}  // namespace
}  // namespace vcl
