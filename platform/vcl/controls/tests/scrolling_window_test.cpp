/*
 * Checks the scroll bars that a scroll box draws and handles itself: when they show, what room
 * they take, how clicks move them and how they are painted. One panel serves as the content, and
 * its size decides which bars appear. Expected rectangles are in box coordinates, while clicks and
 * pixels go through the form and need the box's offset of 10 added. Many steps build on the
 * position left by the step before, so their order matters.
 */
#include "vcl/controls/scrolling_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/scroll_box.h"
#include "win/messages.h"

namespace vcl {
namespace {

// A 100 x 100 scroll box at (10, 10) of a 300 x 300 form, without a border, holding one panel.
class ScrollBarsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(0, 0, 300, 300);
    box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(10, 10, 100, 100);
    box->SetBorderStyle(bsNone);
    content = new TPanel(form.get());
    content->SetParent(box);
    content->SetBevelOuter(bvNone);
    // Lime differs from the track and thumb colours, so one painted pixel tells whether the
    // content or a bar lies on top.
    content->SetColor(clLime);
    form->Show();
  }

  // The origin is always the top left of the visible area, so this sets the content's true place
  // only while the box is not scrolled.
  void SetContentSize(int width, int height) { content->SetBounds(0, 0, width, height); }

  // A left click at (x, y) of the box.
  void Click(int x, int y) {
    InputDispatcher().MouseDown(*form, 10 + x, 10 + y);
    InputDispatcher().MouseUp(*form, 10 + x, 10 + y);
  }

  std::unique_ptr<TForm, Freer> form;
  TScrollBox* box;
  TPanel* content;
};

TEST_F(ScrollBarsFixture, ABarShowsWhereTheContentPassesTheClientAreaAndTakesSeventeenPixels) {
  struct Case {
    int width, height;
    bool horz, vert;
    const char* what;
  } cases[] = {
      {50, 50, false, false, "fits"},
      {100, 100, false, false, "fits exactly"},
      {50, 150, false, true, "too tall"},
      {150, 50, true, false, "too wide"},
      {150, 150, true, true, "too large"},
      {90, 150, true, true, "too tall; the vertical bar leaves 83, too narrow for 90"},
      {150, 90, true, true, "too wide; the horizontal bar leaves 83, too low for 90"},
      {83, 150, false, true, "too tall; 83 still fits beside the bar"},
  };
  // The cases share one box, so each also checks the change from the bars of the case before, such
  // as from both bars to only the vertical one.
  for (const Case& c : cases) {
    SetContentSize(c.width, c.height);
    EXPECT_EQ(box->HorzScrollBar().IsScrollBarVisible(), c.horz) << c.what;
    EXPECT_EQ(box->VertScrollBar().IsScrollBarVisible(), c.vert) << c.what;
    // Each bar takes 17 from the other direction, which can call for a second bar. For 90 x 150
    // the height needs the vertical bar, 83 pixels of width remain, and 90 no longer fits.
    TRect client{0, 0, c.vert ? 83 : 100, c.horz ? 83 : 100};
    EXPECT_EQ(box->ClientRect(), client) << c.what;
    // A bar ends where the client area ends. With both shown each is 83 long, and the 17 x 17
    // corner belongs to neither; a bar that is not shown has an empty rectangle.
    TRect horzBar = c.horz ? TRect{0, 83, client.Right, 100} : TRect{};
    TRect vertBar = c.vert ? TRect{83, 0, 100, client.Bottom} : TRect{};
    EXPECT_EQ(box->ScrollBarRect(sbHorizontal), horzBar) << c.what;
    EXPECT_EQ(box->ScrollBarRect(sbVertical), vertBar) << c.what;
  }
}

TEST_F(ScrollBarsFixture, HiddenBarsAndFixedRangesDecideToo) {
  SetContentSize(150, 150);
  box->VertScrollBar().SetVisible(false);
  // A hidden vertical bar takes no width although the content is 150 tall. The horizontal one
  // still shows and lowers the height to 83.
  EXPECT_EQ(box->ClientRect(), (TRect{0, 0, 100, 83}));
  box->VertScrollBar().SetVisible(true);
  // With AutoScroll off the ranges no longer follow the panel. Two ranges of 0 then mean no bars,
  // even though the content is still 150 x 150.
  box->SetAutoScroll(false);
  box->HorzScrollBar().SetRange(0);
  box->VertScrollBar().SetRange(0);
  EXPECT_EQ(box->ClientRect(), (TRect{0, 0, 100, 100}));
  box->VertScrollBar().SetRange(400);
  EXPECT_EQ(box->ClientRect(), (TRect{0, 0, 83, 100}));
  // The fixed range less the visible height: 400 - 100 = 300.
  EXPECT_EQ(box->VertScrollBar().MaxPosition(), 300);
}

TEST_F(ScrollBarsFixture, ClientAlignedChildrenGiveWayToTheBar) {
  SetContentSize(50, 280);
  auto* filler = new TPanel(form.get());
  filler->SetParent(box);
  filler->SetAlign(alClient);
  // The 280 tall content needs the vertical bar, so the client-aligned panel gets 100 - 17 = 83.
  EXPECT_EQ(filler->Width(), 83);
  content->SetHeight(50);  // the bar goes, the room comes back
  EXPECT_EQ(filler->Width(), 100);
}

TEST_F(ScrollBarsFixture, ArrowsScrollALineAndTheTrackAPage) {
  SetContentSize(50, 280);  // vertical bar only: range 280, page 100, track 17..83
  TControlScrollBar& vert = box->VertScrollBar();
  int boxDowns = 0;
  box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++boxDowns; };
  struct Step {
    int y;
    int position;
    const char* what;
  } steps[] = {
      {90, 8, "down arrow"},
      {90, 16, "down arrow again"},
      {5, 8, "up arrow"},
      {70, 108, "track below the thumb (18..41)"},
      {30, 8, "track above the thumb (42..65)"},
      {25, 8, "the thumb itself (18..41)"},
  };
  // Each click starts from the position the previous one left. The page click at 70 goes from 8 to
  // 108, which moves the thumb to 42..65; only then does 30 lie above it and page back to 8. The
  // last click hits the thumb and must change nothing.
  for (const Step& s : steps) {
    // 91 is about the middle of the bar, which spans 83..100.
    Click(91, s.y);
    EXPECT_EQ(vert.Position(), s.position) << s.what;
    EXPECT_EQ(content->Top(), -s.position) << s.what;
  }
  vert.SetIncrement(20);
  Click(91, 90);
  EXPECT_EQ(vert.Position(), 28);
  EXPECT_EQ(boxDowns, 0);  // the bar takes the clicks
  Click(40, 40);
  EXPECT_EQ(vert.Position(), 28);

  // The scroll message reaches the same positions without the mouse: the bottom is 280 - 100 =
  // 180, and a page up takes 100 off.
  box->Perform(win::WM_VSCROLL, scBottom, 0);
  EXPECT_EQ(vert.Position(), 180);
  box->Perform(win::WM_VSCROLL, scPageUp, 0);
  EXPECT_EQ(vert.Position(), 80);
}

TEST_F(ScrollBarsFixture, AClickOnABarDoesNotReachTheChildUnderIt) {
  SetContentSize(200, 300);  // both bars; the panel reaches under the vertical one
  int contentDowns = 0;
  content->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++contentDowns; };
  // Here the horizontal bar shortens the vertical one to 83, so the down arrow sits higher than in
  // a box with one bar, where 90 would hit it.
  Click(91, 75);  // the vertical bar's down arrow (66..83)
  EXPECT_EQ(box->VertScrollBar().Position(), 8);
  Click(75, 91);  // the horizontal bar's right arrow
  EXPECT_EQ(box->HorzScrollBar().Position(), 8);
  Click(91, 91);  // the corner between them
  EXPECT_EQ(contentDowns, 0);
  // A click in the client area does arrive, which proves that the zero above comes from the bars
  // and not from a handler that never runs.
  Click(40, 40);
  EXPECT_EQ(contentDowns, 1);
}

TEST_F(ScrollBarsFixture, TheWheelScrollsWithTheBarsShown) {
  SetContentSize(200, 300);
  // The mouse is over the panel, not a bar, and the turn still reaches the box around it: 3 x 8 =
  // 24.
  InputDispatcher().MouseWheel(*form, 50, 50, -120);
  EXPECT_EQ(box->VertScrollBar().Position(), 24);
  EXPECT_EQ(content->Top(), -24);
}

// A light track and a darker grey thumb, so the thumb reads as the part that moves.
constexpr TColor kFace = RGB(0xF0, 0xF0, 0xF0);
constexpr TColor kThumb = RGB(0xCD, 0xCD, 0xCD);
constexpr TColor kLime = RGB(0x00, 0xFF, 0x00);

// All three channels must be low. Track, thumb and lime each have a channel far above the limit,
// so the count picks up the arrow marks and not the surfaces around them.
bool Dark(TColor c) { return GetRValue(c) < 0x70 && GetGValue(c) < 0x70 && GetBValue(c) < 0x70; }

// The right and bottom edges are excluded, so a 17 x 17 area covers exactly 289 pixels.
int CountDark(const Surface& s, const TRect& area) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) n += Dark(s.Pixel(x, y)) ? 1 : 0;
  }
  return n;
}

TEST_F(ScrollBarsFixture, TheBarsArePaintedOverTheChildrenWithTheThumbInPlace) {
  SetContentSize(200, 280);  // both bars: the vertical one is 83 long, its track 17..66 (49)
  struct Thumb {
    int position;
    int top, bottom;  // box coordinates, worked out by hand
  } thumbs[] = {
      // Thumb 49 * 83 / 280 = 14, free 35 over 197 positions.
      {0, 17, 31},
      {98, 34, 48},  // 35 * 98 / 197 = 17
      {197, 52, 66},
  };
  for (const Thumb& t : thumbs) {
    box->VertScrollBar().SetPosition(t.position);
    Surface picture = RenderToSurface(*form);
    // One column through the middle of the bar is enough, as every row of the track is either
    // thumb or face.
    const int x = 10 + 91;
    for (int y = 17; y < 66; ++y) {
      bool onThumb = y >= t.top && y < t.bottom;
      EXPECT_EQ(picture.Pixel(x, 10 + y), onThumb ? kThumb : kFace) << "row " << y << " at " << t.position;
    }
  }
  // The box is still at the last position, 197. The content then spans -197..83 down, so the point
  // (50, 50) still lies on it.
  Surface picture = RenderToSurface(*form);
  EXPECT_EQ(picture.Pixel(10 + 50, 10 + 50), kLime);  // the content, in the client area
  EXPECT_EQ(picture.Pixel(10 + 91, 10 + 91), kFace);  // the corner
  // A minimum count shows that an arrow mark is there without fixing its exact shape.
  EXPECT_GE(CountDark(picture, Bounds(10 + 83, 10, 17, 17)), 8);       // up chevron
  EXPECT_GE(CountDark(picture, Bounds(10 + 83, 10 + 66, 17, 17)), 8);  // down chevron
  EXPECT_GE(CountDark(picture, Bounds(10, 10 + 83, 17, 17)), 8);       // left chevron
  // Rows 20..59 take in bare track and the upper part of the thumb, which starts at 52, and
  // neither may count as dark.
  EXPECT_EQ(CountDark(picture, Bounds(10 + 83, 10 + 20, 17, 40)), 0);  // nothing dark on the track
}

}  // namespace
}  // namespace vcl
