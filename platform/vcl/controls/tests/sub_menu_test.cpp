// A sub-menu opens beside its parent entry: right of the menu with its first entry level with the
// parent's, left of it when the screen's work area ends first, moved up when it would end below it.
// Pictures show it in its own frame there, over the parent entry still highlighted.
#include <gtest/gtest.h>

#include "vcl/controls/tests/menu_fixture.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"

namespace vcl::menu_test {
namespace {

constexpr TColor kShadow = RGB(0xA0, 0xA0, 0xA0);
constexpr TColor kHighlight = RGB(0x33, 0x99, 0xFF);

TEST_F(MenuFixture, ASubMenuOpensBesideItsEntryInsideTheWorkArea) {
  const Layout top = LayOut(kTopEntries), sub = LayOut(kSubEntries);
  const TRect more = top.rows[3];
  struct Case {
    const char* what;
    TPoint menuAt;  // screen
    int workBottom;
    TPoint subAt;  // screen
  };
  const Case cases[] = {
      {"right of the menu", {400, 300}, 1040, {400 + top.size.cx, 300 + more.Top - 2}},
      {"flipped left at the right edge", {1920 - top.size.cx - 10, 300}, 1040,
       {1920 - top.size.cx - 10 - sub.size.cx, 300 + more.Top - 2}},
      {"moved up to the work area's bottom", {400, 300}, 300 + more.Top + sub.size.cy / 2,
       {400 + top.size.cx, 300 + more.Top + sub.size.cy / 2 - sub.size.cy}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(win::SetScreenSize(1920, 1080, {0, 0, 1920, c.workBottom}));
    // The form lies under the menus, so that its picture shows them.
    const TPoint formAt{c.menuAt.X - 300, c.menuAt.Y - 200};
    form->SetBounds(formAt.X, formAt.Y, 700, 450);
    menu->Popup(c.menuAt.X, c.menuAt.Y);
    TPoint moreAt = Middle({c.menuAt.X - formAt.X, c.menuAt.Y - formAt.Y}, more);
    InputDispatcher().MouseMove(*form, moreAt.X, moreAt.Y);
    ASSERT_EQ(menu->Tracking().LevelCount(), 2);
    EXPECT_EQ(menu->Tracking().LevelBounds(1),
              (TRect{c.subAt.X, c.subAt.Y, c.subAt.X + sub.size.cx, c.subAt.Y + sub.size.cy}));

    Surface picture = RenderToSurface(*form);
    const TRect frame = TRect{c.subAt.X, c.subAt.Y, c.subAt.X + sub.size.cx, c.subAt.Y + sub.size.cy}.Offset(
        -formAt.X, -formAt.Y);
    EXPECT_EQ(picture.Pixel(frame.Left, frame.Top), kShadow);
    EXPECT_EQ(picture.Pixel(frame.Right - 1, frame.Bottom - 1), kShadow);
    EXPECT_EQ(picture.Pixel(frame.Left + 5, frame.Top - 1), clWhite);
    EXPECT_EQ(picture.Pixel(frame.Right - 1, frame.Bottom), clWhite);
    // The sub-menu's first entry shows plain, the parent entry highlighted just right of the gutter.
    EXPECT_NE(picture.Pixel(frame.Left + 2 + 22 + 2, frame.Top + sub.rows[0].Top + 1), kHighlight);
    EXPECT_EQ(picture.Pixel(c.menuAt.X - formAt.X + 2 + 22 + 2, moreAt.Y), kHighlight);
    menu->CloseMenu();
  }
}

TEST_F(MenuFixture, AClosedSubMenuLeavesThePicture) {
  menu->Popup(400, 300);
  const Layout top = LayOut(kTopEntries);
  form->SetBounds(100, 100, 700, 450);
  TPoint moreAt = Middle({300, 200}, top.rows[3]);
  InputDispatcher().MouseMove(*form, moreAt.X, moreAt.Y);
  const TPoint subCorner{300 + top.size.cx, 200 + top.rows[3].Top - 2};
  EXPECT_EQ(RenderToSurface(*form).Pixel(subCorner.X, subCorner.Y), kShadow);
  TPoint openAt = Middle({300, 200}, top.rows[0]);
  InputDispatcher().MouseMove(*form, openAt.X, openAt.Y);
  EXPECT_EQ(RenderToSurface(*form).Pixel(subCorner.X, subCorner.Y), clWhite);
  EXPECT_EQ(State(), "0");
}

}  // namespace
}  // namespace vcl::menu_test
