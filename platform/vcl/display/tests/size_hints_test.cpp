// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include "vcl/controls/button.h"

namespace vcl::display::testing {
namespace {

// The sizes a form's window allows, as a window manager reads them, and the sizes the program gives a
// form while it is shown (a wizard's next step is larger than its first), on the bare server and under a
// window manager, which keeps a window within its hints.
class SizeHintsTest : public DesktopFixture {
protected:
  std::pair<int, int> WindowSize(const TCustomForm& form) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(person, WindowOf(form), &attributes);
    return {attributes.width, attributes.height};
  }

  XSizeHints Hints(const TCustomForm& form) const {
    XSizeHints hints{};
    long given = 0;
    XGetWMNormalHints(person, WindowOf(form), &hints, &given);
    return hints;
  }

  // Waits until the window has the size, as the server tells the listener.
  bool AwaitWindowSize(const TCustomForm& form, std::pair<int, int> size) {
    return PumpUntil([&] {
      XEvent event;
      while (XCheckTypedWindowEvent(listener, WindowOf(form), ConfigureNotify, &event)) {
      }
      return WindowSize(form) == size;
    });
  }
};

TEST_P(SizeHintsTest, ADialogTheProgramEnlargesGrowsAndKeepsItsNewSize) {
  TForm& wizard = MakeForm(200, 150, 650, 405, "增员");
  wizard.SetBorderStyle(bsDialog);
  Place<TButton>(wizard, 20, 20, 90, 28, "下一步");
  ShowAndAwait(wizard);
  Watch(WindowOf(wizard));
  XSizeHints first = Hints(wizard);
  EXPECT_EQ(first.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
  EXPECT_EQ(std::make_pair(first.min_width, first.min_height), std::make_pair(650, 405));
  EXPECT_EQ(std::make_pair(first.max_width, first.max_height), std::make_pair(650, 405));

  // The second step: larger, and centred anew.
  wizard.SetBounds(100, 100, 1075, 630);
  ASSERT_TRUE(AwaitWindowSize(wizard, {1075, 630})) << WindowSize(wizard).first << "x" << WindowSize(wizard).second;
  EXPECT_TRUE(PumpUntil([&] { return SameAsRendered(wizard); }));
  EXPECT_EQ(wizard.Width(), 1075);
  EXPECT_EQ(wizard.Height(), 630);
  XSizeHints second = Hints(wizard);
  EXPECT_EQ(std::make_pair(second.min_width, second.min_height), std::make_pair(1075, 630));
  EXPECT_EQ(std::make_pair(second.max_width, second.max_height), std::make_pair(1075, 630));
}

TEST_P(SizeHintsTest, ASizeableFormAllowsTheSizesOfItsConstraints) {
  struct Case {
    const char* name;
    int minWidth, minHeight, maxWidth, maxHeight;
    bool hasMax;
    int wantMinWidth, wantMinHeight, wantMaxWidth, wantMaxHeight;
  };
  const Case cases[] = {
      {"no constraints", 0, 0, 0, 0, false, 1, 1, 0, 0},
      {"a minimum", 400, 300, 0, 0, false, 400, 300, 0, 0},
      {"a minimum and a maximum", 400, 300, 900, 700, true, 400, 300, 900, 700},
      {"a maximum width only", 0, 0, 900, 0, true, 1, 1, 900, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm& form = MakeForm(100, 100, 600, 400, "职工缴费登记");
    form.Constraints().SetMinWidth(c.minWidth);
    form.Constraints().SetMinHeight(c.minHeight);
    form.Constraints().SetMaxWidth(c.maxWidth);
    form.Constraints().SetMaxHeight(c.maxHeight);
    ShowAndAwait(form);
    const XSizeHints hints = Hints(form);
    EXPECT_EQ(std::make_pair(hints.min_width, hints.min_height), std::make_pair(c.wantMinWidth, c.wantMinHeight));
    EXPECT_EQ((hints.flags & PMaxSize) != 0, c.hasMax);
    if (c.hasMax) {
      EXPECT_EQ(std::make_pair(hints.max_width, hints.max_height), std::make_pair(c.wantMaxWidth, c.wantMaxHeight));
    }
    form.Hide();
  }
}

DESKTOP_TEST_SUITE(SizeHintsTest);

}  // namespace
}  // namespace vcl::display::testing
