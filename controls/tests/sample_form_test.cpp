// A form read from layout text with the kit's controls, rendered to PNGs in the build folder for a person
// to look at, with chosen pixels checked.

#include <gtest/gtest.h>

#include <memory>

#include "controls/brel_panel.h"
#include "controls/form_shadow.h"
#include "controls/frame_controller.h"
#include "controls/nuv_public.h"
#include "controls/register_control_kit_classes.h"
#include "vcl/canvas.h"
#include "vcl/form.h"
#include "vcl/form_renderer.h"
#include "vcl/layout_binding.h"
#include "vcl/layout_parser.h"
#include "vcl/standard_classes.h"

namespace controls {
namespace {

constexpr const char* kLayout = R"(object KitSample: TForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 240
  ClientHeight = 160
  Color = clWhite
  object Controller: TBrelFrameController
    Color = 15794175
  end
  object Header: TBrelPanel
    Align = alTop
    Height = 30
    Color = clWhite
    BorderWidth = 1
    BorderColor = 15855084
    BorderSides = [sdBottom]
    Caption = 'Header'
  end
  object Gradient: TBrelPanel
    Left = 10
    Top = 40
    Width = 100
    Height = 50
    UseGradients = True
    ThemeAware = False
    GradientColorStart = 16711680
    GradientColorStop = 255
    GradientDirection = gdVerticalEnd
    BorderOuter = fsFlat
    FlatColor = 0
    FlatColorAdjustment = 0
  end
  object Rounded: TBrelPanel
    Left = 120
    Top = 40
    Width = 100
    Height = 50
    BorderOuter = fsFlatRounded
    FlatColor = 65280
    FlatColorAdjustment = 0
    FrameController = Controller
    ShowGrid = True
    GridColor = 0
    GridStyle = gsDots
  end
  object Painted: TPaintBox
    Left = 10
    Top = 100
    Width = 60
    Height = 40
  end
end
)";

TEST(SampleFormTest, LayoutWithEveryKitControlRendersAsLaidOut) {
  rtl::ClassRegistry registry;
  vcl::RegisterStandardClasses(registry);
  RegisterControlKitClasses(registry);
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  vcl::ApplyLayout(*form, vcl::ParseLayout(kLayout, "KitSample.lay"), registry, "KitSample.lay");
  auto* painted = dynamic_cast<vcl::TPaintBox*>(form->FindComponent("Painted"));
  ASSERT_NE(painted, nullptr);
  painted->OnPaint = [painted](vcl::TObject*) {
    vcl::TCanvas& canvas = *painted->Canvas();
    DrawSoftFrame(canvas, {0, 0, 60, 24}, NuvStateColors.HotLine, NuvStateColors.HotHalo);
    DrawDropArrow(canvas, {30, 34}, false, 0x333333);
  };
  auto* rounded = dynamic_cast<TBrelPanel*>(form->FindComponent("Rounded"));
  ASSERT_NE(rounded, nullptr);
  EXPECT_EQ(rounded->Color(), 15794175);  // from the frame controller

  vcl::Surface picture = vcl::RenderToSurface(*form);
  picture.SavePng(M7_BIN_DIR "/kit_sample_form.png");
  EXPECT_EQ(picture.Pixel(5, 29), 15855084);  // header's bottom line
  EXPECT_EQ(picture.Pixel(5, 28), vcl::clWhite);
  EXPECT_EQ(picture.Pixel(10, 40), vcl::clBlack);  // gradient panel's flat frame
  EXPECT_EQ(picture.Pixel(11, 60), 16711680);      // vertical gradient starts at the left edge...
  EXPECT_EQ(picture.Pixel(108, 60), 255);          // ...and ends at the right one
  EXPECT_EQ(picture.Pixel(120, 40), vcl::clWhite);  // rounded corner shows the form's colour
  EXPECT_EQ(picture.Pixel(121, 41), 65280);
  EXPECT_EQ(picture.Pixel(122 + 7, 42 + 7), vcl::clBlack);  // first grid dot inside the rounded frame
  EXPECT_EQ(picture.Pixel(12, 100), vcl::clWhite);          // soft frame corner pattern
  EXPECT_EQ(picture.Pixel(12, 102), NuvStateColors.HotLine);
  EXPECT_EQ(picture.Pixel(40, 134), 0x333333);  // arrow apex
  EXPECT_EQ(picture.Pixel(36, 130), 0x333333);

  TFormShadow* shadow = vcl::Create<TFormShadow>(form.get());
  shadow->SetForm(form.get());
  form->Show();
  shadow->SetShadowVisible(true);
  shadow->Picture().SavePng(M7_BIN_DIR "/kit_sample_shadow.png");
  EXPECT_EQ(shadow->Picture().Width(), 272);
}

}  // namespace
}  // namespace controls
