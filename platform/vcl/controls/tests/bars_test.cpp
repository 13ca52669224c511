/*
 * Checks the progress, status and scroll bars through their public methods, and where needed
 * through a real painting on a Surface or clicks sent to a form. Range tests compare exact
 * positions, while the painting test looks for coloured pixels because the shape of the text
 * depends on the font. Scroll bar tests share a fixture that logs OnChange.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/tests/pixel_map.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/progress_bar.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/status_bar.h"
#include "win/messages.h"

namespace vcl {
namespace {

template <class T>
std::unique_ptr<T, Freer> Make() {
  // Created without an owner, so the returned pointer alone is responsible for freeing it.
  return std::unique_ptr<T, Freer>(vcl::Create<T>(nullptr));
}

TEST(ProgressBarTest, StepItWrapsToMinPastMaxAndPositionStaysInRange) {
  auto bar = Make<TProgressBar>();
  bar->SetStep(30);
  std::vector<int> positions;
  for (int i = 0; i < 5; ++i) {
    bar->StepIt();
    positions.push_back(bar->Position());
  }
  // 90 + 30 passes the maximum of 100, so StepIt goes back to 0 instead of stopping at 100. StepBy
  // and SetPosition below stop at the nearest end: 100 - 130 gives 0.
  EXPECT_EQ(positions, (std::vector<int>{30, 60, 90, 0, 30}));
  bar->SetPosition(150);
  EXPECT_EQ(bar->Position(), 100);
  bar->StepBy(-130);
  EXPECT_EQ(bar->Position(), 0);
  // Position 0 lies below the new range and is lifted to 20.
  bar->SetRange(20, 40);
  EXPECT_EQ(bar->Position(), 20);
  EXPECT_THROW(bar->SetMax(10), EInvalidOperation);
  EXPECT_EQ(bar->Max(), 40);
}

TEST(ProgressBarTest, ALayoutMaySetMinAboveTheDefaultMax) {
  auto bar = Make<TProgressBar>();
  // While loading, Min 200 and Position 250 both arrive before Max 300 and exceed the default
  // maximum of 100. They must be neither refused nor cut down before Loaded.
  bar->BeginLoading();
  bar->SetPropText("Min", "200");
  bar->SetPropText("Position", "250");
  bar->SetPropText("Max", "300");
  bar->Loaded();
  EXPECT_EQ(bar->Min(), 200);
  EXPECT_EQ(bar->Position(), 250);
}

TEST(ProgressBarTest, TheFilledPartFollowsThePosition) {
  auto bar = Make<TProgressBar>();
  bar->SetBounds(0, 0, 102, 12);  // 100 x 10 inside the frame
  bar->SetPosition(25);
  // 25 of 100 fills 25 of the 100 inner pixels, from x = 1 to 26.
  EXPECT_EQ(bar->BarRect(), (TRect{1, 1, 26, 11}));
  bar->SetOrientation(pbVertical);
  bar->SetPosition(50);
  // A vertical bar fills from the bottom: half of the 10 inner pixels reaches from y = 11 up to 6.
  EXPECT_EQ(bar->BarRect(), (TRect{1, 6, 101, 11}));
  bar->SetPosition(0);
  EXPECT_TRUE(bar->BarRect().IsEmpty());
}

TEST(StatusBarTest, PanelsLieLeftToRightAndTheLastReachesTheEdge) {
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 300, 200);
  // The form owns the bar and frees it, so the raw pointer needs no delete.
  auto* status = new TStatusBar(form.get());
  status->SetParent(form.get());
  EXPECT_EQ(status->BoundsRect(), (TRect{0, 181, 300, 200}));  // at the bottom, 19 high
  for (int width : {50, 80, 40}) status->Panels().Add().SetWidth(width);
  EXPECT_EQ(status->PanelRect(0), (TRect{0, 0, 50, 19}));
  EXPECT_EQ(status->PanelRect(1), (TRect{50, 0, 130, 19}));
  // By its own width of 40 this panel would end at 170; being last, it runs on to 300.
  EXPECT_EQ(status->PanelRect(2), (TRect{130, 0, 300, 19}));
  EXPECT_THROW(status->PanelRect(3), rtl::EOutOfRange);
  status->Panels().Delete(2);
  EXPECT_EQ(status->PanelRect(1), (TRect{50, 0, 300, 19}));
  // The earlier changes have already marked the bar for painting; clearing the mark shows that
  // SetText alone sets it again.
  status->ClearNeedsPaint();
  status->Panels().Items(0).SetText("ready");
  EXPECT_TRUE(status->NeedsPaint());
  status->Panels().Items(0).SetPropText("Bevel", "pbRaised");
  EXPECT_EQ(status->Panels().Items(0).Bevel(), pbRaised);
}

TEST(StatusBarTest, PanelsOrTheSimpleTextArePainted) {
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 200, 40);
  auto* status = new TStatusBar(form.get());
  status->SetParent(form.get());
  status->Font().SetColor(clRed);
  status->Panels().Add().SetText("left");
  status->Panels().Add().SetText("right");
  std::vector<TStatusPanel*> drawn;
  status->OnDrawPanel = [&](TStatusBar*, TStatusPanel* panel, const TRect&) { drawn.push_back(panel); };
  status->Panels().Items(1).SetStyle(psOwnerDraw);

  Surface surface(200, 40);
  // Paints the whole form and tells for each column whether it holds red text. The form is 40 high
  // and the bar 19, so the bar covers rows 21 to 39.
  auto redColumns = [&] {
    TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    std::vector<bool> red(200);
    for (int x = 0; x < 200; ++x) {
      // Text is smoothed at its edges: count reddish pixels, the frames and fill being grey.
      for (int y = 21; y < 40; ++y) {
        TColor c = surface.Pixel(x, y);
        red[x] = red[x] || GetRValue(c) - GetGValue(c) > 60;
      }
    }
    return red;
  };
  std::vector<bool> red = redColumns();
  auto anyIn = [&](int from, int to) { return std::find(red.begin() + from, red.begin() + to, true) != red.begin() + to; };
  EXPECT_TRUE(anyIn(0, 50));
  // The first panel has the default width of 50, and the handler of the second only records the
  // call, so nothing red may appear from x = 50 on.
  EXPECT_FALSE(anyIn(50, 200));
  EXPECT_EQ(drawn, (std::vector<TStatusPanel*>{&status->Panels().Items(1)}));
  // The lowered frame of the first panel: shadow on its top edge.
  EXPECT_EQ(surface.Pixel(10, 21), ColorToRGB(clBtnShadow));

  status->SetSimplePanel(true);
  status->SetSimpleText("a much longer simple text");
  // anyIn holds red by reference and so searches the new painting.
  red = redColumns();
  EXPECT_TRUE(anyIn(60, 120));
  // Still the one call from the first painting: simple mode asks for no owner-drawn panels.
  EXPECT_EQ(drawn.size(), 1u);
}

// A scroll bar 0..50 at 20, with small and large changes of 2 and 10; OnChange logs the new position.
class ScrollBarFixture : public ::testing::Test {
protected:
  void SetUp() override {
    bar = Make<TScrollBar>();
    bar->SetParams(20, 0, 50);
    bar->SetSmallChange(2);
    bar->SetLargeChange(10);
    // Set after SetParams, so the log starts empty.
    bar->OnChange = [this](TObject*) { changes.push_back(bar->Position()); };
  }

  std::unique_ptr<TScrollBar, Freer> bar;
  std::vector<int> changes;
};

TEST_F(ScrollBarFixture, EachScrollCodeMovesWithinTheRange) {
  // position matters just for scPosition and scTrack. The cases from 4 and 49 would land on -6 and
  // 51 and must stop at 0 and 50.
  struct Case {
    TScrollCode code;
    int from, position, expected;
  } cases[] = {{scLineUp, 20, 0, 18},   {scLineDown, 20, 0, 22}, {scPageUp, 20, 0, 10},
               {scPageDown, 20, 0, 30}, {scTop, 20, 0, 0},       {scBottom, 20, 0, 50},
               {scPosition, 20, 33, 33}, {scTrack, 20, 7, 7},    {scPageUp, 4, 0, 0},
               {scLineDown, 49, 0, 50},  {scEndScroll, 20, 0, 20}};
  for (const Case& c : cases) {
    bar->SetPosition(c.from);
    bar->DoScroll(c.code, c.position);
    EXPECT_EQ(bar->Position(), c.expected) << c.code << " from " << c.from;
  }
}

TEST_F(ScrollBarFixture, OnScrollSeesTheMoveAndMayChangeItAndOnChangeFollowsRealChanges) {
  std::vector<std::string> scrolls;
  bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
    scrolls.push_back(std::to_string(code) + ":" + std::to_string(pos));
    // pos is a reference: the page move proposes 20 + 10 = 30, and the handler's 45 is what the
    // bar takes.
    if (code == scPageDown) pos = 45;
  };
  bar->DoScroll(scPageDown);
  bar->DoScroll(scBottom);
  bar->DoScroll(scBottom);  // already there: no change
  // OnScroll reports the proposed position before the handler changes it, and also the second
  // scBottom, which moves nothing; OnChange stays silent for that one.
  EXPECT_EQ(scrolls, (std::vector<std::string>{"3:30", "7:50", "7:50"}));
  EXPECT_EQ(changes, (std::vector<int>{45, 50}));
  // The message carries the scroll code in the low word and the position in the high word.
  bar->Perform(win::WM_HSCROLL, win::MAKEWPARAM(scPosition, 12), 0);
  EXPECT_EQ(bar->Position(), 12);
}

TEST_F(ScrollBarFixture, ClicksOnArrowsAndTrackMoveByTheirChanges) {
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 200, 100);
  bar->SetParent(form.get());
  bar->SetBounds(0, 0, 121, 17);  // arrows of 17, track 17..104
  form->Show();
  InputDispatcher().Click(*form, 5, 8);
  EXPECT_EQ(bar->Position(), 18);
  InputDispatcher().Click(*form, 115, 8);
  EXPECT_EQ(bar->Position(), 20);
  // Clicks on the track page by 10 towards the mouse. The thumb moves with each one, so its
  // rectangle is read again before the second click.
  TRect thumb = bar->ThumbRect();
  InputDispatcher().Click(*form, thumb.Right + 2, 8);
  EXPECT_EQ(bar->Position(), 30);
  InputDispatcher().Click(*form, bar->ThumbRect().Left - 2, 8);
  EXPECT_EQ(bar->Position(), 20);
  // The bar belongs to the fixture and outlives the local form, so it is detached before the form
  // goes.
  bar->SetParent(nullptr);
}

TEST_F(ScrollBarFixture, BadRangesAreRefusedAndKindTurnsTheBar) {
  EXPECT_THROW(bar->SetParams(0, 10, 5), EScrollBar);
  bar->SetPageSize(20);
  // A range of 0 to 10 cannot hold a page of 20, nor can 0 to 50 hold one of 60. A refused call
  // leaves Max at 50.
  EXPECT_THROW(bar->SetMax(10), EScrollBar);
  EXPECT_THROW(bar->SetPageSize(60), EScrollBar);
  EXPECT_EQ(bar->Max(), 50);
  // Turning the bar swaps its width and height, 121 x 17 becoming 17 x 121, and turning it back
  // restores them.
  bar->SetKind(sbVertical);
  EXPECT_EQ(bar->Width(), 17);
  EXPECT_EQ(bar->Height(), 121);
  bar->SetPropText("Kind", "sbHorizontal");
  EXPECT_EQ(bar->Width(), 121);
  bar->SetPropText("Position", "40");
  EXPECT_EQ(bar->Position(), 40);
}

}  // namespace
}  // namespace vcl
