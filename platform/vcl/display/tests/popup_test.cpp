// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include "vcl/controls/combo_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/hint_window.h"
#include "vcl/controls/popup_form.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/screen.h"
#include "win/messages.h"
#include "win/region.h"

namespace vcl::display::testing {
namespace {

// Windows of their own above the forms, gone when closed.
class WindowsAboveTheForms : public DisplayFixture {
protected:
  // The back end closes a popup's window when it next follows them: the listener, watching the window
  // since it showed, hears of it destroyed.
  bool AwaitDestroyed(Window window) { return AwaitEvent(window, DestroyNotify); }
};

// A form with a combo box near its bottom edge, whose list reaches well below the form.
class PopupTest : public WindowsAboveTheForms {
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
  Watch(list);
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
  EXPECT_TRUE(AwaitDestroyed(list));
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

// A balloon as the kit's message hint is: a borderless form owned by an edit, shown without activation,
// which a click never activates; it counts the presses it gets.
class Balloon : public TForm {
public:
  explicit Balloon(TComponent* owner) : TForm(owner) { SetBorderStyle(bsNone); }
  void ShowWithoutActivation() { TWinControl::SetVisible(true); }
  void WndProc(TMessage& message) override {
    if (message.Msg == win::WM_MOUSEACTIVATE) {
      message.Result = win::MA_NOACTIVATE;
      return;
    }
    if (message.Msg == win::WM_LBUTTONDOWN) ++presses;
    TForm::WndProc(message);
  }
  int presses = 0;
};

// Two edits; the first has the focus and a balloon that lies over the second one, released when the
// focus leaves the first.
class BalloonTest : public WindowsAboveTheForms {
protected:
  void Arrange() override {
    form = &MakeForm(100, 80, 320, 200, "参保人员");
    first = Place<TEdit>(*form, 20, 30, 200, 24);
    second = Place<TEdit>(*form, 20, 100, 200, 24);
    ShowAndAwait(*form);
    first->SetFocus();
    balloon = vcl::Create<Balloon>(first);
    const TPoint below = second->ClientToScreen({0, -16});
    balloon->SetBounds(below.X, below.Y, 180, 40);
    first->OnExit = [this](TObject*) {
      if (balloon == nullptr) return;
      balloon->Hide();
      balloon->Release();
      balloon = nullptr;
    };
    balloon->ShowWithoutActivation();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(*balloon); }));
    balloonWindow = WindowOf(*balloon);
    Watch(balloonWindow);
  }

  bool FocusStaysInFirst() const {
    return HasFocus(*form) && Screen->ActiveForm() == form && first->Focused();
  }

  TForm* form = nullptr;
  TEdit* first = nullptr;
  TEdit* second = nullptr;
  Balloon* balloon = nullptr;
  Window balloonWindow = None;
};

TEST_F(BalloonTest, ABalloonTakesNoFocusNorLetsAClickThroughAndGoesWhenTheFocusLeavesItsEdit) {
  // Unframed where the form puts it, and no window manager is to give it the focus.
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(person, balloonWindow, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  XWMHints* hints = XGetWMHints(person, balloonWindow);
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE(hints->flags & InputHint);
  EXPECT_FALSE(hints->input);
  XFree(hints);
  EXPECT_TRUE(FocusStaysInFirst());

  // A click on it, where it lies over the second edit, is the balloon's: the first edit keeps the focus.
  Click(*balloon, 90, 28);
  ASSERT_TRUE(PumpUntil([&] { return balloon->presses == 1; }));
  EXPECT_TRUE(FocusStaysInFirst());

  // A window manager that gives it the focus anyway: the focus goes back to the form and its edit.
  XSetInputFocus(person, balloonWindow, RevertToParent, CurrentTime);
  XFlush(person);
  EXPECT_TRUE(PumpUntil([&] {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(person, &focus, &revert);
    return focus != balloonWindow && FocusStaysInFirst();
  }));

  // A click on the second edit beside the balloon moves the focus, and the balloon and its window go.
  const TPoint beside = second->ClientToScreen({190, 12});
  Click(*form, beside.X - form->Left(), beside.Y - form->Top());
  ASSERT_TRUE(PumpUntil([&] { return second->Focused(); }));
  EXPECT_EQ(balloon, nullptr);
  EXPECT_TRUE(AwaitDestroyed(balloonWindow));
}

// A drop-down form with rounded corners, as the kit's calendar is: white, its window region a rounded
// rectangle two pixels short of its right and bottom edges.
class RoundedDropDown : public TPopupForm {
public:
  explicit RoundedDropDown(TComponent* owner) : TPopupForm(owner) { SetColor(clWhite); }
  void ShapeRounded() {
    win::SetWindowRgn(Handle(), win::CreateRoundRectRgn(0, 0, Width() - 2, Height() - 2, 20, 20), win::TRUE);
  }
};

class DropDownFormTest : public WindowsAboveTheForms {
protected:
  void Arrange() override {
    form = &MakeForm(100, 80, 400, 300, "日期");
    ShowAndAwait(*form);
    dropDown = vcl::Create<RoundedDropDown>(form);
    dropDown->SetBounds(form->Left() + 40, form->Top() + 60, 220, 180);
    dropDown->ShapeRounded();
  }

  // The part rect (screen coordinates) of a picture of whole, which lies at origin on the screen.
  static Surface Cut(const Surface& whole, TPoint origin, const TRect& rect) {
    Surface part(rect.Width(), rect.Height());
    for (int y = 0; y < rect.Height(); ++y) {
      for (int x = 0; x < rect.Width(); ++x) {
        part.SetPixel(x, y, whole.Pixel(rect.Left - origin.X + x, rect.Top - origin.Y + y));
      }
    }
    return part;
  }

  // What the screen shows over rect as the server composes it.
  Surface OnScreen(const TRect& rect) const { return Cut(Picture(DefaultRootWindow(person)), {0, 0}, rect); }

  // The headless picture of the form with the drop-down over it, cut to rect.
  Surface Rendered(const TRect& rect) const { return Cut(RenderToSurface(*form), {form->Left(), form->Top()}, rect); }

  TForm* form = nullptr;
  RoundedDropDown* dropDown = nullptr;
};

TEST_F(DropDownFormTest, OutsideItsRegionTheScreenShowsTheFormBelowAsTheHeadlessPictureDoes) {
  dropDown->Show();
  const TRect bounds = dropDown->BoundsRect();
  EXPECT_TRUE(PumpUntil([&] {
    XSync(person, False);
    return Viewable(*dropDown) && DifferentPixels(OnScreen(bounds), Rendered(bounds)) == 0;
  })) << DifferentPixels(OnScreen(bounds), Rendered(bounds)) << " pixels differ";
  // The corners and the strips outside the region are the form's, not the drop-down's white.
  const Surface shown = OnScreen(bounds);
  EXPECT_NE(shown.Pixel(0, 0), clWhite);
  EXPECT_NE(shown.Pixel(bounds.Width() - 1, bounds.Height() / 2), clWhite);
  EXPECT_EQ(shown.Pixel(bounds.Width() / 2, bounds.Height() / 2), clWhite);
}

}  // namespace
}  // namespace vcl::display::testing
