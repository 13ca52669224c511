// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include "vcl/controls/combo_box.h"
#include "vcl/controls/hint_window.h"
#include "vcl/graphics/canvas.h"

namespace vcl::display::testing {
namespace {

// A form with a combo box near its bottom edge, whose list reaches well below the form.
class PopupTest : public DisplayFixture {
protected:
  void Arrange() override {
    form = &MakeForm(100, 80, 300, 120, "下拉");
    combo = Place<TComboBox>(*form, 20, 80, 200, 24);
    combo->SetStyle(csDropDownList);
    combo->SetDropDownCount(8);
    for (const char* item : {"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉"}) combo->Items().Add(item);
    ShowAndAwait(*form);
  }

  // The popup's window as the server holds it, pixel for pixel what the popup paints.
  bool ShowsAsPainted(TPopupWindow& popup) {
    const Window window = display->WindowOf(popup);
    if (!window) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(person, window, &attributes) || attributes.map_state != IsViewable) return false;
    const TRect bounds = popup.PopupBounds();
    Surface painted(bounds.Width(), bounds.Height());
    {
      TCanvas canvas(painted);
      popup.PaintPopup(canvas);
    }
    return DifferentPixels(Picture(window), painted) == 0;
  }

  TForm* form = nullptr;
  TComboBox* combo = nullptr;
};

TEST_F(PopupTest, ADropDownListLongerThanItsFormHasAWindowOfItsOwnThatTakesTheClick) {
  ClickControl(*combo);
  ASSERT_TRUE(PumpUntil([&] { return combo->DroppedDown() && ShowsAsPainted(*combo); }));
  // The list's window lies where the list does, most of it below the form's bottom edge, over the form's
  // window, with no window manager's frame.
  const Window list = display->WindowOf(*combo);
  const TRect bounds = combo->PopupBounds();
  EXPECT_GT(bounds.Bottom, form->Top() + form->Height() + 80);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(person, list, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  int rootX = 0;
  int rootY = 0;
  Window child = None;
  XTranslateCoordinates(person, list, DefaultRootWindow(person), 0, 0, &rootX, &rootY, &child);
  EXPECT_EQ(TRect({rootX, rootY, rootX + attributes.width, rootY + attributes.height}), bounds);

  // The last row, below the form, is picked by a click there; the list and its window go.
  const int lastRow = bounds.Bottom - combo->ItemHeight() / 2 - 1;
  XTestFakeMotionEvent(person, DefaultScreen(person), bounds.Left + 20, lastRow, CurrentTime);
  Button(Button1, true);
  Button(Button1, false);
  ASSERT_TRUE(PumpUntil([&] { return !combo->DroppedDown(); }));
  EXPECT_EQ(combo->Text(), "武汉");
  ASSERT_TRUE(PumpUntil([&] { return display->WindowOf(*combo) == 0; }));
  XSync(person, False);
  EXPECT_FALSE(XGetWindowAttributes(person, list, &attributes));  // destroyed
}

TEST_F(PopupTest, AHintBeyondTheFormsEdgeShowsWholeAndMovesWithItsPlace) {
  THintWindow hint;
  const std::string text = "请选择参保缴费的税务机关";
  TRect rect = hint.CalcHintRect(400, text);
  // Right of the form's right edge by far.
  rect = rect.Offset(form->Left() + form->Width() - 20, form->Top() + 40);
  hint.ActivateHint(rect, text);
  ASSERT_TRUE(PumpUntil([&] { return ShowsAsPainted(hint); }));
  const TRect moved = rect.Offset(0, 200);
  hint.ActivateHint(moved, text);
  ASSERT_TRUE(PumpUntil([&] {
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(person, display->WindowOf(hint), DefaultRootWindow(person), 0, 0, &x, &y, &child);
    return x == hint.PopupBounds().Left && y == hint.PopupBounds().Top && ShowsAsPainted(hint);
  }));
  hint.ReleaseHandle();
  EXPECT_TRUE(PumpUntil([&] { return display->WindowOf(hint) == 0; }));
}

}  // namespace
}  // namespace vcl::display::testing
