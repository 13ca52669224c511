/*
 * Builds a form with a check box and two combo boxes from layout text, then renders it and samples
 * single pixels to see which skin colour each state uses. SetUp parses the text, creates the
 * controls through a class registry and looks them up by name. The tests then move the focus,
 * disable or tick a control and render again, since a surface shows the state at the time it was
 * painted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/graphics/png_image.h"
#include "vcl/controls/quillon_check_box.h"
#include "vcl/controls/quillon_combo_box.h"
#include "vcl/layout/standard_classes.h"
#include "vcl/graphics/surface.h"

namespace vcl {
namespace {

// The states have clearly different colours, so one pixel is enough to tell them apart. Positions
// in the tests are taken from the Left and Top values here and must change with them.
constexpr const char* kQuillonLayout = R"(object SkinForm: TForm
  ClientWidth = 240
  ClientHeight = 140
  Color = clWhite
  object chkAgree: TQuillonCheckBox
    Left = 8
    Top = 8
    Width = 150
    Height = 21
    Caption = 'Agree'
    MouseInBorderColor = $60DFFB
    FocusBorderColor = clRed
    UnFocusBorderColor = clBlue
    DisabledColor = $B4B4B4
    IconSpace = 1
  end
  object cbbKind: TQuillonComboBox
    Left = 8
    Top = 40
    Width = 150
    Height = 24
    SelectBorderColor = clRed
    UnSelectBorderColor = clBlue
    UnSelectButtonColor = clYellow
    OutBackGroudColor = clWhite
  end
  object cbbMonth: TQuillonComboBoxEx
    Left = 8
    Top = 80
    Width = 150
    Height = 24
    Flat = True
    FocusBorderColor = clLime
    UnSelectBorderColor = clBlue
    DisabledBackGroundColor = clSilver
  end
end
)";

class QuillonControlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    rtl::ClassRegistry registry;
    RegisterStandardClasses(registry);
    form.reset(Create<TForm>(nullptr));
    ApplyLayout(*form, ParseLayout(kQuillonLayout, "SkinForm.lay"), registry, "SkinForm.lay");
    check = dynamic_cast<TQuillonCheckBox*>(form->FindComponent("chkAgree"));
    combo = dynamic_cast<TQuillonComboBox*>(form->FindComponent("cbbKind"));
    comboEx = dynamic_cast<TQuillonComboBoxEx*>(form->FindComponent("cbbMonth"));
    // A missing or wrongly typed control ends SetUp with a fatal failure, and the test body, which
    // uses these pointers unchecked, does not run.
    ASSERT_TRUE(check && combo && comboEx);
    form->Show();
  }

  std::unique_ptr<TForm, Freer> form;
  TQuillonCheckBox* check = nullptr;
  TQuillonComboBox* combo = nullptr;
  TQuillonComboBoxEx* comboEx = nullptr;
};

TEST_F(QuillonControlsTest, SkinPropertiesFromALayoutColourTheStates) {
  EXPECT_EQ(check->Colour(TQuillonCheckBox::MouseInBorderColor), 0x60DFFB);
  EXPECT_EQ(check->Colour(TQuillonCheckBox::DisabledColor), 0xB4B4B4);
  EXPECT_EQ(check->IconSpace(), 1);
  EXPECT_TRUE(comboEx->Flat());
  EXPECT_EQ(comboEx->Colour(TQuillonComboBox::DisabledBackGroundColor), clSilver);

  combo->SetFocus();
  Surface focusedCombo = RenderToSurface(*form);
  // Column 48 is 40 pixels along the combo box's top edge, well away from its corners.
  EXPECT_EQ(focusedCombo.Pixel(8 + 40, 40), clRed);
  EXPECT_EQ(focusedCombo.Pixel(8, 40), clWhite);  // the corner outside the frame
  EXPECT_EQ(focusedCombo.Pixel(8 + 40, 80), clBlue);
  EXPECT_EQ(focusedCombo.Pixel(8, 8 + 10), clBlue);  // the check box's box, unfocused

  comboEx->SetFocus();
  Surface focusedEx = RenderToSurface(*form);
  // Moving the focus must recolour both combo boxes: this one gains its focus colour and the first
  // returns to its unselected one.
  EXPECT_EQ(focusedEx.Pixel(8 + 40, 80), clLime);
  EXPECT_EQ(focusedEx.Pixel(8 + 40, 40), clBlue);
  EXPECT_EQ(focusedEx.Pixel(8 + 134, 40 + 12), clYellow);  // the unselected drop button

  check->SetFocus();
  EXPECT_EQ(RenderToSurface(*form).Pixel(8, 8 + 10), clRed);
  check->SetEnabled(false);
  // The disabled colour replaces the focus colour seen just before.
  EXPECT_EQ(RenderToSurface(*form).Pixel(8, 8 + 10), 0xB4B4B4);
}

TEST_F(QuillonControlsTest, CheckBoxShowsThePictureOfItsState) {
  TPngImage plain(12, 12), ticked(12, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // These values hold alpha first and then red, green, blue, so this is opaque green, which
      // equals clLime when read back; the ticked one is opaque red.
      plain.SetArgb(x, y, 0xFF00FF00u);
      ticked.SetArgb(x, y, 0xFFFF0000u);
    }
  }
  check->Glyph().SetGraphic(&plain);
  check->CheckedGlyph().SetGraphic(&ticked);
  EXPECT_EQ(RenderToSurface(*form).Pixel(8 + 5, 8 + 10), clLime);
  check->SetChecked(true);
  EXPECT_EQ(RenderToSurface(*form).Pixel(8 + 5, 8 + 10), clRed);
}

}  // namespace
}  // namespace vcl
