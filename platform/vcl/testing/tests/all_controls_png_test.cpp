// One form holding one of each standard control, read from its layout and pictured as a PNG that stays
// in the build folder (all_controls.png) for people to look at; the picture's pixels show each control
// where the layout puts it, in its colours, with its text and state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "vcl/layout/tests/binding_fixture.h"
#include "vcl/controls/check_box.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/radio_button.h"
#include "vcl/controls/rich_edit.h"
#include "vcl/controls/web_browser.h"

namespace vcl::testing {
namespace {

class TAllControlsForm : public TForm {
public:
  using TForm::TForm;
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<TAllControlsForm>("TAllControlsForm", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

class AllControlsPngTest : public BindingTest {
protected:
  void SetUp() override {
    BindingTest::SetUp();
    registry_.Register(TAllControlsForm::StaticClass());
    form.reset(vcl::Create<TAllControlsForm>(nullptr));
    // What a layout cannot say: a coloured run in the rich text, and the browser's page.
    auto* rich = OwnedAs<TRichEdit>(*form, "redText");
    rich->SetSelStart(6);
    rich->SetSelLength(3);
    rich->SelAttributes().SetColor(clRed);
    rich->SetSelLength(0);
    std::string page = std::string(M7_SOURCE_DIR) + "/platform/vcl/testing/tests/data/all_controls_page.html";
    OwnedAs<TWebBrowser>(*form, "wbPage")->Navigate("file://" + page);
    path = std::string(M7_BIN_DIR) + "/all_controls.png";
    RenderToPng(*form, path);
    picture = Surface::LoadPng(path);
  }

  Owned<TAllControlsForm> form;
  std::string path;
  Surface picture{1, 1};
};

// Pixels in area that pass the test.
template <class Test>
int Count(const Surface& s, const TRect& area, Test test) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) n += test(s.Pixel(x, y)) ? 1 : 0;
  }
  return n;
}

bool Dark(TColor c) { return GetRValue(c) < 0x70 && GetGValue(c) < 0x70 && GetBValue(c) < 0x70; }
bool Reddish(TColor c) { return GetRValue(c) > 160 && GetGValue(c) < 90 && GetBValue(c) < 90; }

// The system colours as the screen shows them by default.
constexpr TColor kBtnFace = RGB(0xF0, 0xF0, 0xF0);
constexpr TColor kShadow = RGB(0xA0, 0xA0, 0xA0);
constexpr TColor kHighlight = RGB(0x33, 0x99, 0xFF);
constexpr TColor kScrollThumb = RGB(0xCD, 0xCD, 0xCD);  // darker than the light track

// A pixel of the picture and the colour it should have.
struct Probe {
  int x, y;
  TColor color;
  const char* what;
};

template <size_t N>
void ExpectProbes(const Surface& picture, const Probe (&probes)[N]) {
  for (const Probe& p : probes) {
    EXPECT_EQ(picture.Pixel(p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y;
  }
}

TEST_F(AllControlsPngTest, EachControlShowsItsColoursWhereTheLayoutPutsIt) {
  ASSERT_EQ(picture.Width(), 600);
  ASSERT_EQ(picture.Height(), 380);
  const Probe probes[] = {
      {4, 4, clWhite, "form"},
      {20, 12, RGB(0xC0, 0xE0, 0xFF), "panel fill ($00FFE0C0)"},
      {80, 47, kShadow, "panel's raised edge, bottom"},
      {157, 30, kShadow, "panel's raised edge, right"},
      {166, 8, kShadow, "lowered bevel, top-left"},
      {196, 28, clWhite, "inside the bevel"},
      {234, 8, clBlack, "shape's pen"},
      {254, 28, clRed, "shape's brush"},
      {300, 25, clYellow, "first control of the flow panel, at its start"},
      {340, 25, clAqua, "second control of the flow panel, next to the first"},
      {420, 42, RGB(0xC0, 0xFF, 0xC0), "flow panel fill ($00C0FFC0)"},
      {450, 14, clFuchsia, "control in the grid panel's first cell"},
      {560, 42, RGB(0xE0, 0xE0, 0xE0), "grid panel fill"},
      {30, 80, clYellow, "left-aligned panel beside the splitter"},
      {57, 80, clYellow, "left-aligned panel, last column"},
      {120, 80, clSilver, "panel holding the splitter"},
      {200, 80, clLime, "scroll box's child"},
      {150, 156, clWhite, "edit's window"},
      {436, 186, kBtnFace, "combo box's button"},
      {540, 180, kHighlight, "list box's chosen item"},
      {540, 208, clWhite, "list box's other items"},
      {230, 236, kBtnFace, "button face"},
      {379, 240, clRed, "picture, left half"},
      {387, 240, RGB(0x00, 0x80, 0x00), "picture, right half"},
      {300, 370, kBtnFace, "status bar"},
  };
  ExpectProbes(picture, probes);
}

TEST_F(AllControlsPngTest, EachCaptionShowsInsideItsControl) {
  struct Caption {
    TRect box;
    const char* what;
  } captions[] = {
      {{60, 18, 110, 40}, "panel 'Panel'"},
      {{296, 58, 330, 78}, "tab 'First'"},
      {{332, 58, 382, 78}, "tab 'Second'"},
      {{300, 86, 370, 106}, "label on the first page"},
      {{8, 148, 50, 168}, "label '&Name'"},
      {{62, 148, 120, 166}, "edit 'Zhang'"},
      {{10, 178, 100, 192}, "memo, first line"},
      {{10, 192, 100, 208}, "memo, second line"},
      {{326, 178, 380, 196}, "combo box 'Beta'"},
      {{455, 192, 500, 206}, "list box 'Two'"},
      {{24, 236, 70, 254}, "check box 'Again'"},
      {{132, 236, 170, 254}, "radio button 'One'"},
      {{250, 236, 275, 254}, "button 'OK'"},
      {{320, 236, 355, 254}, "speed button 'Go'"},
      {{12, 270, 100, 292}, "web page text"},
      {{2, 362, 50, 380}, "status bar 'Ready'"},
  };
  // A few dark pixels are a caption there, however thin the house font's strokes come out.
  constexpr int kInked = 5;
  for (const Caption& c : captions) EXPECT_GE(Count(picture, c.box, Dark), kInked) << c.what;

  // The rich text: "Plain " in the default colour, then "red" in red, wherever the house font's widths put
  // the boundary between them.
  const TRect line{168, 178, 230, 196};
  EXPECT_GE(Count(picture, line, Dark), kInked);
  EXPECT_GE(Count(picture, line, Reddish), kInked);
  int lastDark = -1, firstRed = line.Right;
  for (int y = line.Top; y < line.Bottom; ++y) {
    for (int x = line.Left; x < line.Right; ++x) {
      if (Dark(picture.Pixel(x, y))) lastDark = std::max(lastDark, x);
      if (Reddish(picture.Pixel(x, y))) firstRed = std::min(firstRed, x);
    }
  }
  EXPECT_LT(lastDark, firstRed);
}

// The scroll box (120 x 60 at 166,56) holds a 200 x 100 panel: both bars show, 17 wide, leaving a
// client area of 103 x 43. The horizontal track runs 17..86 of the box with a thumb of
// 69 * 103 / 200 = 35 at its start; the vertical track 17..26 with the shortest thumb, 8.
TEST_F(AllControlsPngTest, TheScrollBoxShowsItsBars) {
  const Probe probes[] = {
      {268, 98, clLime, "child, last pixel beside both bars"},
      {277, 107, kBtnFace, "corner between the bars"},
      {200, 107, kScrollThumb, "horizontal thumb (183..218)"},
      {240, 107, kBtnFace, "horizontal track beside the thumb"},
      {277, 81, kBtnFace, "vertical track below the thumb (73..81)"},
      {277, 77, kScrollThumb, "vertical thumb"},
  };
  ExpectProbes(picture, probes);
  const TRect leftArrow{166, 99, 183, 116}, upArrow{269, 56, 286, 73};
  EXPECT_GE(Count(picture, leftArrow, Dark), 8);
  EXPECT_GE(Count(picture, upArrow, Dark), 8);
}

TEST_F(AllControlsPngTest, StatesShow) {
  // The progress bar's fill takes 40 of 0..100 of the room inside its frame.
  const int inner = 150 - 2;
  int filled = Count(picture, {8, 132, 158, 133}, [](TColor c) { return c == kHighlight; });
  EXPECT_NEAR(filled, inner * 40 / 100, 2);

  // The check mark and the radio dot: dark pixels inside the boxes, gone when unchecked.
  const TRect checkBox{10, 239, 20, 249}, radioDot{120, 240, 128, 248};
  EXPECT_GE(Count(picture, checkBox, Dark), 5);
  EXPECT_GE(Count(picture, radioDot, Dark), 5);
  OwnedAs<TCheckBox>(*form, "chkAgain")->SetChecked(false);
  OwnedAs<TRadioButton>(*form, "rbOne")->SetChecked(false);
  Surface unchecked = RenderToSurface(*form);
  EXPECT_EQ(Count(unchecked, checkBox, Dark), 0);
  EXPECT_EQ(Count(unchecked, radioDot, Dark), 0);
}

}  // namespace
}  // namespace vcl::testing
