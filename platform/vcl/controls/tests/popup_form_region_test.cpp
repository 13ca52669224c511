// Window regions limit where a control is hit and where it shows; a pop-up form shows over the form below
// and takes the pointer's input over it; holiday names of a day come from the lunar-date library's table.
#include <gtest/gtest.h>

#include <memory>

#include "rtl/date_time.h"
#include "rtl/tests/cpu_time.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/holidays.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/popup_form.h"
#include "vcl/controls/zb_custom_control.h"
#include "win/region.h"

namespace vcl {
namespace {

class RegionFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(Create<TForm>(nullptr));
    form->SetBounds(100, 100, 200, 120);
    form->SetColor(clWhite);
    panel = Create<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(20, 20, 100, 60);
    panel->SetParentBackground(false);
    panel->SetColor(clRed);
    panel->SetBevelOuter(bvNone);
  }
  // A round rectangle cuts the panel's corners.
  void RoundPanel() { win::SetWindowRgn(panel->Handle(), win::CreateRoundRectRgn(0, 0, 100, 60, 20, 20), win::TRUE); }

  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
};

TEST_F(RegionFixture, CutCornersAreNeitherHitNorPainted) {
  EXPECT_EQ(TInputDispatcher::ControlAt(*form, 21, 21), panel);  // no region: the corner is the panel's
  EXPECT_EQ(RenderToSurface(*form).Pixel(21, 21), clRed);
  RoundPanel();
  EXPECT_EQ(TInputDispatcher::ControlAt(*form, 21, 21), form.get());
  EXPECT_EQ(TInputDispatcher::ControlAt(*form, 70, 50), panel);
  Surface picture = RenderToSurface(*form);
  EXPECT_EQ(picture.Pixel(21, 21), clWhite);
  EXPECT_EQ(picture.Pixel(70, 50), clRed);
  EXPECT_EQ(picture.Pixel(119, 50), clRed);  // the middle of the right edge is inside
}

class TClickCounter : public TZbCustomControl {
public:
  using TZbCustomControl::TZbCustomControl;
  int clicks = 0, enters = 0, leaves = 0;
  void Click() override { ++clicks; }

protected:
  void MouseEnter() override { ++enters; }
  void MouseLeave() override { ++leaves; }
};

TEST_F(RegionFixture, PopupFormShowsOverTheFormAndTakesTheClicksOverIt) {
  std::unique_ptr<TPopupForm> popup(Create<TPopupForm>(nullptr));
  popup->SetBounds(150, 130, 60, 40);  // over the form's client point (50, 30)
  popup->SetColor(clBlue);
  auto* counter = Create<TClickCounter>(popup.get());
  counter->SetParent(popup.get());
  counter->SetBounds(0, 0, 60, 40);
  counter->SetColor(clBlue);
  popup->SetPopupOwner(panel);
  popup->Show();
  EXPECT_EQ(RenderToSurface(*form).Pixel(55, 35), clBlue);

  TInputDispatcher& input = InputDispatcher();
  input.MouseMove(*form, 55, 35);
  ASSERT_TRUE(popup->Visible());
  input.MouseDown(*form, 55, 35);
  ASSERT_TRUE(popup->Visible());
  input.MouseUp(*form, 55, 35);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->enters, 1);
  EXPECT_TRUE(popup->Visible());  // a click on the pop-up does not end it
  input.MouseMove(*form, 10, 10);
  EXPECT_EQ(counter->leaves, 1);
  input.Click(*form, 60, 70);  // on the panel, the pop-up's owner
  EXPECT_TRUE(popup->Visible());
  input.Click(*form, 180, 110);  // elsewhere
  EXPECT_FALSE(popup->Visible());
  EXPECT_EQ(RenderToSurface(*form).Pixel(55, 35), clRed);
}

// Keeping the paint inside a region is linear work in the pixels: a rounded pop-up (the calendar) shows at
// once however many rows its region has.
TEST(WindowRegionCostTest, APanelTenTimesAsTallCostsNoMoreThanTenShortOnesToPaint) {
  const auto renderRounded = [](int height) {
    std::unique_ptr<TForm> form(Create<TForm>(nullptr));
    form->SetBounds(0, 0, 300, height);
    auto* panel = Create<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 300, height);
    win::SetWindowRgn(panel->Handle(), win::CreateRoundRectRgn(0, 0, 300, height, 20, 20), win::TRUE);
    return rtl::testing::CpuSecondsOf([&] { RenderToSurface(*form); });
  };
  double tenShort = 0;
  for (int i = 0; i < 10; ++i) tenShort += renderRounded(250);
  const double tall = renderRounded(2500);
  EXPECT_LT(tall, rtl::testing::kMostRatio * tenShort) << tall << " s against " << tenShort << " s";
}

TEST(HolidaysTest, NamesOfGregorianAndLunarHolidays) {
  struct Case {
    int y, m, d;
    const char* holiday;
    const char* lunar;
  } cases[] = {
      {2018, 10, 1, "国庆节", ""},    {2019, 2, 5, "", "春节"},      {2018, 9, 24, "", "中秋"},
      {2019, 5, 12, "护士节 母亲节", ""},  // the 12th and the second Sunday of May
      {2023, 3, 23, "", "中和节"},  // in the leap second month
      {2018, 10, 19, "", ""},         {1899, 12, 31, "", ""},       {9999, 12, 31, "", ""},
  };
  for (const Case& c : cases) {
    double date = rtl::EncodeDate(c.y, c.m, c.d);
    EXPECT_EQ(HolidayName(date), c.holiday) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(LunarHolidayName(date), c.lunar) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_EQ(HolidayName(1e300), "");
  EXPECT_EQ(LunarHolidayName(-1e300), "");
}

}  // namespace
}  // namespace vcl
