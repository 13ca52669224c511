// A form read from layout text with the kit's controls, rendered to PNGs in the build folder for a person
// to look at, with chosen pixels checked.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "controls/tests/kit_layout.h"
#include "controls/brel_panel.h"
#include "controls/control_msg_hint.h"
#include "controls/form_shadow.h"
#include "controls/frame_controller.h"
#include "controls/tests/ink.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/png_image_button.h"
#include "controls/png_image_state.h"
#include "controls/nuv_public.h"
#include "controls/placeholder_util.h"
#include "controls/register_control_kit_classes.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/controls/modal_speed_button.h"
#include "vcl/graphics/png_image.h"
#include "vcl/layout/standard_classes.h"
#include "vcl/testing/test_driver.h"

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
  rtl::VirtualClock clock;  // before any timer starts, so that timers run on it
  rtl::ScopedClock scopedClock(clock);
  auto form = controls::KitFormFromLayout(kLayout, "KitSample.lay");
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
  vcl::driver::TestDriver driver;
  ASSERT_TRUE(driver.WaitUntil([&] { return shadow->ShadowShowing(); }, 1000));
  shadow->Picture().SavePng(M7_BIN_DIR "/kit_sample_shadow.png");
  EXPECT_EQ(shadow->Picture().Width(), 272);
}


constexpr const char* kEditLayout = R"(object KitEdits: TForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 420
  ClientHeight = 200
  Color = clWhite
  object Amount: TNuvEdit
    Left = 10
    Top = 10
    Width = 150
    InputStyle = IsCurrency
    DecimalLength = 2
    Value = 1234.5
    Alignment = taRightJustify
  end
  object IdNumber: TNuvEdit
    Left = 10
    Top = 50
    Width = 150
    Text = '11010519491231002X'
    CustomedHintText = '证件号码校验位不正确'
  end
  object UserName: TNuvEdit
    Left = 10
    Top = 150
    Width = 150
    SideLines = [SL_BUTTOM]
    UseSetColor = True
  end
  object Dock: TBrelPanel
    Left = 260
    Top = 10
    Width = 150
    Height = 120
    Color = clWhite
    DockSite = True
  end
end
)";

TEST(SampleFormTest, EditsWithBalloonPlaceholderAndDockedPanelRenderAsLaidOut) {
  auto form = controls::KitFormFromLayout(kEditLayout, "KitEdits.lay");
  form->Show();
  auto* amount = dynamic_cast<TNuvEdit*>(form->FindComponent("Amount"));
  auto* idNumber = dynamic_cast<TNuvEdit*>(form->FindComponent("IdNumber"));
  auto* userName = dynamic_cast<TNuvEdit*>(form->FindComponent("UserName"));
  auto* dock = dynamic_cast<TBrelPanel*>(form->FindComponent("Dock"));
  ASSERT_TRUE(amount && idNumber && userName && dock);
  // Leaving an empty box shows the prompt in the font colour, which UseSetColor lets the edit draw in.
  SwitchPlaceholder(userName, "请输入姓名/证件号码");
  auto* tools = vcl::Create<vcl::TPanel>(form.get());
  tools->SetCaption("");
  tools->SetText("Tools");
  tools->SetColor(0xE0E0E0);
  tools->SetParent(form.get());
  tools->ManualDock(dock);

  idNumber->SetFocus();  // an error text shows its balloon while focused
  vcl::Application->ProcessMessages();
  EXPECT_EQ(amount->Text(), "￥1234.50");  // dressed again once the focus left it
  TControlMsgHint* balloon = idNumber->Balloon();
  ASSERT_NE(balloon, nullptr);

  vcl::Surface picture = vcl::RenderToSurface(*form);
  vcl::TCanvas canvas(picture);
  canvas.Draw(balloon->Left() - form->Left(), balloon->Top() - form->Top(), balloon->Picture());
  picture.SavePng(M7_BIN_DIR "/kit_sample_edits.png");

  EXPECT_TRUE(HasInk(picture, {12, 12, 158, 40}, 3355443));                 // the amount's text
  EXPECT_EQ(picture.Pixel(10 + 75, 50 + 1), NuvStateColors.ErrorLine);      // error border, top line
  EXPECT_EQ(picture.Pixel(10 + 6, 50 + 32 + 7 + 8), 15724798);  // balloon below the edit, left margin
  EXPECT_TRUE(HasInk(picture, {22, 89, 160, 115}, 4281852));                 // its red message
  EXPECT_EQ(userName->Text(), "请输入姓名/证件号码");
  // The prompt is drawn in its grey throughout: no glyph pixel is darker than it.
  EXPECT_TRUE(HasInk(picture, {18, 152, 158, 180}, 10066329, 4));
  EXPECT_FALSE(HasInk(picture, {18, 152, 158, 180}, 3355443, 80));
  EXPECT_EQ(picture.Pixel(10 + 75, 150 + 31), NuvStateColors.NormalLine);   // only the bottom line
  EXPECT_EQ(picture.Pixel(10 + 75, 150), vcl::clWhite);
  EXPECT_EQ(tools->HostDockSite(), dock);
  // The docked client's bar, left of its caption, which starts 2 pixels in.
  EXPECT_EQ(vcl::ColorToRGB(picture.Pixel(260 + 1, 10 + 5)), vcl::ColorToRGB(vcl::clInactiveCaption));
  EXPECT_EQ(picture.Pixel(260 + 30, 10 + 40), 0xE0E0E0);                  // the docked client under its bar
}

constexpr const char* kButtonsAndBoxesLayout = R"(object KitButtonsAndBoxes: TForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 460
  ClientHeight = 200
  Color = clWhite
  object imgAdd: TPNGImageButton
    Left = 10
    Top = 10
  end
  object imgAddOff: TPNGImageButton
    Left = 90
    Top = 10
  end
  object btnExport: TPNGImageButtonEx
    Left = 170
    Top = 10
    Caption = '导出'
    GroupIndex = 1
  end
  object imgState: TPNGImageState
    Left = 250
    Top = 10
    Width = 64
    Height = 28
  end
  object btnOk: TNuvSpeedButton
    Left = 10
    Top = 50
    Caption = '确定'
  end
  object btnCancel: TNuvSpeedButton
    Left = 80
    Top = 50
    Caption = '取消'
    ButtonKind = mbkCancel
  end
  object btnClose: TNuvSpeedButton
    Left = 150
    Top = 50
    Caption = '关闭'
    ButtonKind = mbkClose
  end
  object btnNext: TNuvSpeedButton
    Left = 220
    Top = 50
    Width = 88
    Caption = '下一步'
    ButtonKind = mbkNext
  end
  object btnOff: TNuvSpeedButton
    Left = 318
    Top = 50
    Caption = '停用'
    Enabled = False
  end
  object chkRemember: TNuvCheckBox
    Left = 10
    Top = 96
    Width = 110
    Height = 24
    Caption = '记住密码'
  end
  object chkAuto: TNuvCheckBox
    Left = 120
    Top = 96
    Width = 110
    Height = 24
    Caption = '自动登录'
    Checked = True
  end
  object pnlOff: TPanel
    Left = 230
    Top = 96
    Width = 110
    Height = 24
    BevelOuter = bvNone
    Color = clWhite
    Enabled = False
    object chkOff: TNuvCheckBox
      Left = 0
      Top = 0
      Width = 110
      Height = 24
      Caption = '已停用'
      Checked = True
    end
  end
  object rdoMale: TNuvRadioButton
    Left = 340
    Top = 96
    Width = 50
    Height = 24
    Caption = '男'
    Checked = True
  end
  object rdoFemale: TNuvRadioButton
    Left = 395
    Top = 96
    Width = 50
    Height = 24
    Caption = '女'
  end
  object cbbKind: TNuvComboBox
    Left = 10
    Top = 140
    Width = 160
    Height = 32
    Items.Strings = (
      '城镇职工'
      '灵活就业')
    ItemIndex = 0
  end
  object btnConfirm: TModalSpeedButton
    Left = 190
    Top = 140
    Width = 80
    Height = 32
    Caption = '确认'
    Color = 14382133
    Font.Color = clWhite
    Flat = True
    HasBorder = False
  end
end
)";

// A picture for the picture buttons: a plate with cut corners, with a white plus on request.
void DrawPlate(vcl::TPngImage& png, uint32_t argb, bool plus) {
  png.SetSize(64, 28);
  png.Image().FillArgb({0, 0, 64, 28}, argb);
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 27}, {63, 27}}) png.SetArgb(x, y, 0);
  if (!plus) return;
  png.Image().FillArgb({30, 8, 34, 20}, 0xFFFFFFFF);
  png.Image().FillArgb({26, 12, 38, 16}, 0xFFFFFFFF);
}

TEST(SampleFormTest, ButtonsBoxesAndComboRenderTogether) {
  auto form = controls::KitFormFromLayout(kButtonsAndBoxesLayout, "KitButtonsAndBoxes.lay");
  auto find = [&](const char* name) { return form->FindComponent(name); };
  auto* add = dynamic_cast<TPNGImageButton*>(find("imgAdd"));
  auto* addOff = dynamic_cast<TPNGImageButton*>(find("imgAddOff"));
  auto* exportButton = dynamic_cast<TPNGImageButtonEx*>(find("btnExport"));
  auto* state = dynamic_cast<TPNGImageState*>(find("imgState"));
  ASSERT_TRUE(add && addOff && exportButton && state);
  ASSERT_TRUE(dynamic_cast<vcl::TModalSpeedButton*>(find("btnConfirm")));
  vcl::TPngImage blue, green, plainBlue, plainGreen;
  DrawPlate(blue, 0xFF3574DB, true);
  DrawPlate(green, 0xFF2EAA5C, true);
  DrawPlate(plainBlue, 0xFF3574DB, false);
  DrawPlate(plainGreen, 0xFF2EAA5C, false);
  add->SetPngImg(blue);
  addOff->SetPngImg(blue);
  addOff->SetEnabled(false);
  exportButton->SetPngImg(plainBlue);
  exportButton->SetPngDown(plainGreen);
  state->SetPngState1(blue);
  state->SetPngState2(green);
  state->SetStateIndex(2);
  form->Show();
  // Pressed, the group button stays down on its down picture.
  vcl::InputDispatcher().MouseDown(*form, 170 + 30, 10 + 14);
  vcl::InputDispatcher().MouseUp(*form, 170 + 30, 10 + 14);
  vcl::InputDispatcher().MouseMove(*form, 450, 190);
  ASSERT_TRUE(exportButton->Down());

  vcl::Surface picture = vcl::RenderToSurface(*form);
  picture.SavePng(M7_BIN_DIR "/kit_sample_buttons_boxes.png");
  EXPECT_EQ(picture.Pixel(10 + 5, 10 + 5), 0xDB7435);             // the picture button's plate
  EXPECT_EQ(picture.Pixel(10 + 31, 10 + 10), vcl::clWhite);       // its plus
  // Disabled: the plate at a third of its opacity over white.
  EXPECT_EQ(picture.Pixel(90 + 5, 10 + 5), vcl::RGB(0xFF - (0xFF - 0x35) * 85 / 255, 0xFF - (0xFF - 0x74) * 85 / 255,
                                                    0xFF - (0xFF - 0xDB) * 85 / 255));
  EXPECT_EQ(picture.Pixel(170 + 5, 10 + 5), 0x5CAA2E);            // the down picture of a down button
  EXPECT_EQ(picture.Pixel(250 + 5, 10 + 5), 0x5CAA2E);            // state 2
  EXPECT_EQ(picture.Pixel(10 + 30, 50 + 4), 0xDB7435);            // the blue command button's fill
  EXPECT_EQ(picture.Pixel(80 + 30, 50 + 4), vcl::clWhite);        // the outlined ones are white...
  EXPECT_EQ(picture.Pixel(80 + 30, 50 + 1), 0xF48542);            // ...inside their border
  EXPECT_EQ(picture.Pixel(318 + 30, 50 + 4), 0xF5F2F0);           // disabled fill
  EXPECT_EQ(picture.Pixel(120 + 3 + 1, 96 + 3 + 4), 0xDB7435);    // the ticked strip, cell 0
  EXPECT_EQ(picture.Pixel(230 + 3 + 1, 96 + 3 + 4), 0xB4B4B4);    // in a disabled panel: cell 4
  EXPECT_TRUE(HasInk(picture, {10, 140, 170, 172}, 3355443, 40));  // the combo's entry
  EXPECT_EQ(picture.Pixel(190 + 5, 140 + 5), 0xDB7435);           // the Quillon command button
}

}  // namespace
}  // namespace controls
