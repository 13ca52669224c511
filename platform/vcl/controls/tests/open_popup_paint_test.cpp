// Pictures of a form show the popup windows open over it: a popup menu at its point, a combo box's
// open list below the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/popup_menu.h"

namespace vcl {
namespace {

// The system colours as the screen shows them by default.
constexpr TColor kMenu = RGB(0xF0, 0xF0, 0xF0);
constexpr TColor kShadow = RGB(0xA0, 0xA0, 0xA0);
constexpr TColor kHighlight = RGB(0x33, 0x99, 0xFF);
constexpr TColor kWindowFrame = RGB(0x64, 0x64, 0x64);
constexpr TColor kGrayText = RGB(0x6D, 0x6D, 0x6D);

int Brightness(TColor c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

// The colours down column x from top to bottom, as runs of equal pixels.
struct ColorRun {
  TColor color;
  int top, height;
};
std::vector<ColorRun> RunsDown(const Surface& s, int x, int top, int bottom) {
  std::vector<ColorRun> runs;
  for (int y = top; y < bottom; ++y) {
    if (runs.empty() || runs.back().color != s.Pixel(x, y)) {
      runs.push_back({s.Pixel(x, y), y, 1});
    } else {
      ++runs.back().height;
    }
  }
  return runs;
}

// Pixels in area darker than limit (sum of the channels).
int DarkerThan(const Surface& s, const TRect& area, int limit) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) n += Brightness(s.Pixel(x, y)) < limit;
  }
  return n;
}

class OpenPopupPaintFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(200, 100, 320, 240);
    form->SetColor(clWhite);
  }
  std::unique_ptr<TForm, Freer> form;
};

TEST_F(OpenPopupPaintFixture, AnOpenPopupMenuShowsItsEntriesOverTheForm) {
  auto* menu = new TPopupMenu(form.get());
  for (const char* caption : {"&Open", "-", "Save", "Close"}) {
    auto* item = new TMenuItem(form.get());
    item->SetCaption(caption);
    menu->Items().Add(item);
  }
  menu->Items().Items(2)->SetEnabled(false);
  Surface closed = RenderToSurface(*form);
  menu->Popup(200 + 40, 100 + 30);  // form point (40, 30)
  menu->SetHotIndex(0);
  Surface open = RenderToSurface(*form);
  menu->CloseMenu();
  Surface closedAgain = RenderToSurface(*form);

  EXPECT_EQ(closed.Pixel(41, 31), clWhite);
  EXPECT_EQ(closedAgain.Pixel(41, 31), clWhite);
  EXPECT_EQ(open.Pixel(40, 30), kShadow);  // frame corner
  EXPECT_EQ(open.Pixel(39, 30), clWhite);

  // Down a column just right of the gutter: frame, padding, the hot entry, the groove of the separator
  // in the middle of its 9 rows, the disabled and the last entry as high as the first, padding, frame.
  const int x = 40 + 2 + 22 + 2;
  std::vector<ColorRun> runs = RunsDown(open, x, 30, 240);
  ASSERT_GE(runs.size(), 7u);
  EXPECT_EQ(runs[0].color, kShadow);
  EXPECT_EQ(runs[0].height, 1);
  EXPECT_EQ(runs[1].color, kMenu);
  EXPECT_EQ(runs[2].color, kHighlight);
  const int entry = runs[2].height;
  EXPECT_EQ(runs[2].top, 32);
  EXPECT_GE(entry, 14);
  EXPECT_EQ(runs[3].color, kMenu);
  EXPECT_EQ(runs[4].color, kShadow);
  EXPECT_EQ(runs[4].top, 32 + entry + 4);
  EXPECT_EQ(runs[5].color, clWhite);
  EXPECT_EQ(runs[5].height, 1);
  EXPECT_EQ(runs[6].color, kMenu);
  const int bottom = 32 + 3 * entry + 9 + 2;  // one past the frame
  EXPECT_EQ(runs[6].top + runs[6].height, bottom - 1);
  EXPECT_EQ(open.Pixel(x, bottom - 1), kShadow);
  EXPECT_EQ(open.Pixel(x, bottom), clWhite);

  // The width holds gutter, gap, the widest caption and the right margin.
  TCanvas measure;
  int widest = 0;
  for (const char* caption : {"Open", "Save", "Close"}) widest = std::max(widest, measure.TextWidth(caption));
  const int width = 2 + 22 + 6 + widest + 24 + 2;
  EXPECT_EQ(open.Pixel(40 + width - 1, 40), kShadow);
  EXPECT_EQ(open.Pixel(40 + width, 40), clWhite);

  // Captions: light text on the hot entry, grey for the disabled one, dark for the others.
  const int textLeft = 40 + 2 + 22 + 6;
  TRect hot{textLeft, 32, 40 + width - 2, 32 + entry};
  TRect disabled = hot.Offset(0, entry + 9);
  TRect last = disabled.Offset(0, entry);
  int light = 0;
  for (int y = hot.Top; y < hot.Bottom; ++y) {
    for (int px = hot.Left; px < hot.Right; ++px) light += Brightness(open.Pixel(px, y)) > 3 * 0xE0;
  }
  EXPECT_GE(light, 10);
  EXPECT_GE(DarkerThan(open, disabled, Brightness(kMenu) - 60), 10);
  EXPECT_EQ(DarkerThan(open, disabled, Brightness(kGrayText) - 1), 0);
  EXPECT_GE(DarkerThan(open, last, Brightness(kGrayText) - 60), 10);
}

TEST_F(OpenPopupPaintFixture, AnOpenComboListLiesBelowTheBoxScrolledToTheChosenItem) {
  auto* box = new TComboBox(form.get());
  box->SetParent(form.get());
  box->SetBounds(20, 20, 145, 21);
  box->SetStyle(csDropDownList);
  for (int i = 1; i <= 12; ++i) box->Items().Add("Item " + std::to_string(i));
  box->SetItemIndex(7);
  box->SetDropDownCount(5);
  box->SetDroppedWidth(200);
  box->SetDroppedDown(true);
  Surface open = RenderToSurface(*form);
  box->SetDroppedDown(false);
  Surface closed = RenderToSurface(*form);

  // 5 rows of 16 inside a 1-pixel frame: form rows 41..122, columns 20..219. Rows show items 4..8, the
  // chosen "Item 8" last (rows 106..121).
  EXPECT_EQ(open.Pixel(20, 41), kWindowFrame);
  EXPECT_EQ(open.Pixel(219, 41), kWindowFrame);
  EXPECT_EQ(open.Pixel(219, 122), kWindowFrame);
  EXPECT_EQ(open.Pixel(220, 60), clWhite);
  EXPECT_EQ(open.Pixel(100, 123), clWhite);
  EXPECT_EQ(open.Pixel(210, 105), clWhite);
  for (int y : {106, 121}) EXPECT_EQ(open.Pixel(210, y), kHighlight) << y;
  for (int row = 0; row < 4; ++row) {
    TRect text{21, 42 + 16 * row, 120, 58 + 16 * row};
    EXPECT_GE(DarkerThan(open, text, 3 * 0x80), 10) << "row " << row;
  }
  EXPECT_EQ(closed.Pixel(100, 80), clWhite);
  EXPECT_EQ(closed.Pixel(20, 41), clWhite);
}

}  // namespace
}  // namespace vcl
